/*
 * Holds a configuration text to its field rule. In ordinary edits Qt edits the text and a
 * RuleValidator filters each change. Overtype edits refuse native edits and hand each typed key to
 * kvr::OvertypeKey, then show the result through ShowText. lastText_ lets the validator tell
 * growth from replacement, and an optional width sample shapes the size hints.
 */
#include "gui/EditorLineEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>

QString Latin1Text(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Latin1String(const QString& text) {
    return text.toLatin1().toStdString();
}

// Keeps a changed text to the edit's rule: refused characters are dropped,
// letters upper-cased, and a text growing past the limit is cut where it
// grew, as typing at the limit would stop. An overtype edit's text changes
// only through its own keys.
class EditorLineEdit::RuleValidator : public QValidator {
  public:
    RuleValidator(EditorLineEdit& edit, const kvr::FieldRule& rule)
        : QValidator(&edit), edit_(edit), rule_(rule) {}

    // Example: limit 5, upper case on, previous text "ABCDE", "xy" pasted after C gives input
    // "ABCxyDE" with pos 5. Upper-casing makes "ABCXYDE", excess is 7 - 5 = 2 and from is 3, so
    // "XY" is removed: the text stays "ABCDE" with the caret at 3.
    State validate(QString& input, int& pos) const override {
        // Text put in through ShowText passes as it is, so the logic's own text is never filtered.
        if (edit_.showing_) return Acceptable;
        if (rule_.overtype) return Invalid;
        QString kept;
        int caret = pos;
        bool dropped = false;
        for (int i = 0; i < input.size(); ++i) {
            const char16_t code = input[i].unicode();
            const char c = static_cast<char>(code);
            // Characters above Latin-1 or outside the rule's set are left out; each one that stood
            // before the caret moves the caret back by one.
            if (code >= 0x100 || !kvr::Allows(rule_.characters, c)) {
                dropped = true;
                if (i < pos) --caret;
                continue;
            }
            kept += rule_.upperCase && c >= 'a' && c <= 'z' ? QChar(code - 'a' + 'A') : input[i];
        }
        const auto limit = static_cast<qsizetype>(rule_.maxLength);
        const qsizetype before = edit_.lastText_.size();
        // Only growth is cut. A text within the limit, or no longer than before, stays whole, and
        // a text already past the limit may keep its old length.
        if (limit > 0 && kept.size() > limit && kept.size() > before) {
            const qsizetype excess = kept.size() - std::max(limit, before);
            const qsizetype from = std::max<qsizetype>(caret - excess, 0);
            kept.remove(from, excess);
            caret = static_cast<int>(from);
        }
        if (dropped && edit_.refused_) edit_.refused_();
        input = kept;
        pos = std::clamp(caret, 0, static_cast<int>(kept.size()));
        return Acceptable;
    }

  private:
    EditorLineEdit& edit_;
    kvr::FieldRule rule_;
};

EditorLineEdit::EditorLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Masked characters show as "*", whatever the platform's mask character.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // Runs after each accepted change, so during validate lastText_ still holds the text before
    // that change.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { lastText_ = text; });
}

void EditorLineEdit::SetRule(const kvr::FieldRule& rule) {
    rule_ = rule;
    SetOvertype(rule.overtype);
    setValidator(new RuleValidator(*this, rule));
}

// showing_ marks the text as coming from the code, so the validator accepts it unchanged, even on
// an overtype edit whose validator refuses every other change.
void EditorLineEdit::ShowText(const QString& text) {
    showing_ = true;
    setText(text);
    showing_ = false;
}

bool EditorLineEdit::TypeOver(const QKeyEvent& event) {
    char key = 0;
    // Backspace becomes the logic's backspace character. Any other key counts only as one
    // printable Latin-1 character typed without Ctrl or Alt; everything else returns false so the
    // caller handles it.
    if (event.key() == Qt::Key_Backspace) {
        key = '\b';
    } else {
        const QString typed = event.text();
        if (typed.size() != 1 || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const char16_t code = typed[0].unicode();
        if (code < 0x20 || code >= 0x100) return false;
        key = static_cast<char>(code);
    }
    const kvr::Overtyped after = kvr::OvertypeKey(*rule_, Latin1String(text()), LogicCaret(), key);
    const QString shown = Latin1Text(after.text);
    const bool changed = shown != text();
    ShowText(shown);
    setCursorPosition(after.caret);
    // textEdited is emitted only when the text actually changed, as with a native edit, so a key
    // the logic refused reaches no textEdited listener.
    if (changed) emit textEdited(shown);
    return true;
}

void EditorLineEdit::SetOvertype(bool overtype) {
    if (overtype_ == overtype) return;
    overtype_ = overtype;
    setAcceptDrops(!overtype);
    // An input method would write past the logic.
    setAttribute(Qt::WA_InputMethodEnabled, !overtype);
}

// With a selection, the logic's caret is the selection's start, whichever end the cursor stands
// at.
int EditorLineEdit::LogicCaret() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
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
    // Polishes first so the style sheet and font apply to the measurement.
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
    // A fixed width takes the sample's width even when Qt's hint is wider; a minimum width takes
    // the larger of the two.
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
    // Without a rule nothing is typed over. Keys TypeOver declines fall through to the navigation
    // and copy keys below, and any other key is ignored, passing it on to the parent.
    if (rule_ && TypeOver(*event)) return event->accept();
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
    // Copying is offered only for a selection in a text shown in the clear.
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
