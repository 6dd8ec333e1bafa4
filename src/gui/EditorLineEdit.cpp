#include "gui/EditorLineEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include "gui/EditorBinding.h"

EditorLineEdit::EditorLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Masked characters show as "*", whatever the platform's mask character.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

void EditorLineEdit::SetOvertype(bool overtype) {
    if (overtype_ == overtype) return;
    overtype_ = overtype;
    setAcceptDrops(!overtype);
    // An input method would write past the logic.
    setAttribute(Qt::WA_InputMethodEnabled, !overtype);
}

int EditorLineEdit::LogicCaret() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void EditorLineEdit::ShowState(const kvr::ControlState& state) {
    SetOvertype(state.readOnly);
    setEchoMode(state.masked ? QLineEdit::Password : QLineEdit::Normal);
    const QString text = Latin1Text(state.text);
    if (text != this->text()) setText(text);
    if (LogicCaret() != state.caret) setCursorPosition(state.caret);
}

void EditorLineEdit::SetWidthFor(const QString& sample) {
    widthSample_ = sample;
    fixedWidth_ = true;
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    updateGeometry();
}

void EditorLineEdit::SetMinimumWidthFor(const QString& sample) {
    widthSample_ = sample;
    fixedWidth_ = false;
    updateGeometry();
}

int EditorLineEdit::WidthFor(const QString& sample) const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    // As QLineEdit counts: two pixels either side of the text and one for the caret.
    const int width = metrics.horizontalAdvance(sample) + 2 * 2 + 1 + text.left() + text.right() +
                      contents.left() + contents.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, metrics.height()), this)
        .width();
}

QSize EditorLineEdit::sizeHint() const {
    QSize hint = QLineEdit::sizeHint();
    if (widthSample_.isEmpty()) return hint;
    const int sampleWidth = WidthFor(widthSample_);
    hint.setWidth(fixedWidth_ ? sampleWidth : qMax(hint.width(), sampleWidth));
    return hint;
}

QSize EditorLineEdit::minimumSizeHint() const {
    QSize hint = QLineEdit::minimumSizeHint();
    if (!widthSample_.isEmpty()) hint.setWidth(qMax(hint.width(), WidthFor(widthSample_)));
    return hint;
}

void EditorLineEdit::keyPressEvent(QKeyEvent* event) {
    if (!overtype_) return QLineEdit::keyPressEvent(event);
    // Only moving the caret, selecting and copying reach the edit itself.
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return QLineEdit::keyPressEvent(event);
        default:
            break;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return QLineEdit::keyPressEvent(event);
    event->ignore();
}

void EditorLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (overtype_) return event->ignore();
    QLineEdit::inputMethodEvent(event);
}

void EditorLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on X11.
    if (overtype_ && event->button() == Qt::MiddleButton) return event->accept();
    QLineEdit::mouseReleaseEvent(event);
}

void EditorLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!overtype_) return QLineEdit::contextMenuEvent(event);
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("Copy"), this, &QLineEdit::copy);
    copyAction->setEnabled(hasSelectedText() && echoMode() == QLineEdit::Normal);
    menu.addAction(QStringLiteral("Select All"), this, &QLineEdit::selectAll);
    menu.exec(event->globalPos());
}

void EditorLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (overtype_) return event->ignore();
    QLineEdit::dragEnterEvent(event);
}

void EditorLineEdit::dropEvent(QDropEvent* event) {
    if (overtype_) return event->ignore();
    QLineEdit::dropEvent(event);
}
