#include "gui/EditorForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <optional>

#include "editors/ControlState.h"

namespace {

// The character a key types, as the dialogs' key handlers see it. Shortcuts
// (Ctrl, Alt) and keys without a character stay with the control.
std::optional<char> TypedChar(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kvr::kEnterKey;
        case Qt::Key_Backspace:
            return kvr::kBackspaceKey;
        default:
            break;
    }
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = event.text();
    if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7f)
        return std::nullopt;
    // A character outside Latin-1 cannot be stored: every filter refuses DEL.
    const char16_t code = text[0].unicode();
    return code < 0x100 ? static_cast<char>(static_cast<unsigned char>(code)) : '\x7f';
}

bool IsTab(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

EditorForm::EditorForm(QWidget* parent, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setFixedSize(clientSize);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
}

void EditorForm::FinishControls() {
    // Set explicitly, so neither inherits the other's weight.
    QFont regular = font();
    regular.setBold(false);
    QFont bold = regular;
    bold.setBold(true);
    for (QWidget* widget : findChildren<QWidget*>()) {
        // An own font on every control keeps the group's bold to its caption.
        widget->setFont(qobject_cast<QGroupBox*>(widget) ? bold : regular);
        if (widget->focusPolicy() != Qt::NoFocus) widget->installEventFilter(this);
    }
    // The client areas are small: keep the layouts tight.
    for (QLayout* layout : findChildren<QLayout*>()) {
        layout->setSpacing(3);
        layout->setContentsMargins(5, 3, 5, 3);
    }
}

bool EditorForm::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (IsTab(key)) {
            focusNextPrevChild(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
            TabTyped(widget);
            return true;
        }
        if (const std::optional<char> typed = TypedChar(key)) return FormKeyPress(widget, *typed);
    } else if (event->type() == QEvent::FocusOut) {
        // Deactivating the window (a message box, another program) is no exit.
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FocusLeft(widget);
    }
    return QDialog::eventFilter(watched, event);
}

void EditorForm::refreshFromLogic() {
    const bool outer = refreshing_;
    refreshing_ = true;
    setWindowTitle(WindowCaption());
    ShowLogic();
    refreshing_ = outer;
}
