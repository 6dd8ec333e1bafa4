#include "gui/EditorForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "gui/DialogGeometry.h"
#include "gui/EditorLineEdit.h"
#include "gui/UserGuideWindow.h"

namespace {

bool IsEnter(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool MovedByKey(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// A label's text as the name of the control it labels: no mnemonic, no colon.
QString NameFromLabel(QString text) {
    text.remove(QLatin1Char('&'));
    text.remove(QLatin1Char(':'));
    return text.simplified();
}

const QScreen* ScreenOf(const QWidget* parent) {
    return parent ? parent->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

EditorForm::EditorForm(QWidget* parent, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      clientSize_(clientSize) {
    setFixedSize(clientSize);
}

void EditorForm::OfferGuide(kvr::GuideSection section) {
    auto* help = new QAction(this);
    help->setObjectName(QStringLiteral("UserGuideAction"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this, section] { ShowUserGuide(this, section); });
    addAction(help);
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
        // Watched for the focus coming and going.
        if (widget->focusPolicy() != Qt::NoFocus) widget->installEventFilter(this);
    }
    // No default button: Qt would make the first push button the default when
    // the dialog shows, and Enter on a radio button would then press OK.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The client areas are small: keep the layouts tight.
    for (QLayout* layout : findChildren<QLayout*>()) {
        layout->setSpacing(3);
        layout->setContentsMargins(5, 3, 5, 3);
    }
    refreshFromLogic();
    NameControlsAfterTheirLabels();
    FitDialogToContents(*this, clientSize_);
}

void EditorForm::NameControlsAfterTheirLabels() {
    // Qt would read a group inside another group by the outer group's title.
    for (QGroupBox* group : findChildren<QGroupBox*>())
        if (!group->title().isEmpty()) group->setAccessibleName(NameFromLabel(group->title()));
    for (const QLabel* label : findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (control && control->accessibleName().isEmpty())
            control->setAccessibleName(NameFromLabel(label->text()));
    }
}

QGroupBox* EditorForm::Group(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

void EditorForm::AddOKAndCancel(QBoxLayout& row) {
    auto* ok = Named(new QPushButton(this), "OKButton", "OK");
    auto* cancel = Named(new QPushButton(this), "CancelButton", "Cancel");
    row.addWidget(ok);
    row.addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] {
        FinishLogic();
        CloseWhenDecided();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        CancelLogic();
        CloseWhenDecided();
    });
}

void EditorForm::reject() {
    CancelLogic();
    CloseWhenDecided();
}

void EditorForm::CloseWhenDecided() {
    refreshFromLogic();
    switch (LogicResult()) {
        case kvr::ModalResult::OK:
            accept();
            break;
        case kvr::ModalResult::Cancel:
            QDialog::reject();
            break;
        case kvr::ModalResult::None:
            break;
    }
}

bool EditorForm::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // The controls changed their needs (a font or style came): grow with them.
    if (event->type() == QEvent::LayoutRequest) FitDialogToContents(*this, clientSize_);
    return handled;
}

void EditorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    FitDialogToContents(*this, clientSize_);
    // At the centre of the screen, wherever the main window stands.
    CenterFrameOnScreen(*this, ScreenOf(parentWidget()));
    opening_ = true;
}

void EditorForm::keyPressEvent(QKeyEvent* event) {
    // Here come the keys the focused control left alone; Escape is QDialog's.
    if (!IsEnter(*event)) return QDialog::keyPressEvent(event);
    // No button is the default, so a focused button takes its own Enter, as on
    // every desktop.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
    } else if (enterMovesFocusOn_) {
        focusNextChild();
    }
    event->accept();
}

bool EditorForm::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The edit the dialog opens on, or that Tab or Enter moves to, shows its
        // text selected, so typing replaces it; overtype edits keep their own rules.
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        auto* edit = qobject_cast<EditorLineEdit*>(widget);
        if (edit && !edit->Overtype() && (opening_ || MovedByKey(reason)))
            edit->SelectAllFromStart();
        opening_ = false;
    } else if (event->type() == QEvent::FocusOut) {
        // Deactivating the window (a message box, another program) is no exit.
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FocusLeft(widget, MovedByKey(reason));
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
