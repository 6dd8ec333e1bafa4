#pragma once
// The line edit of the editor dialogs. With a field rule its own validator
// keeps to the rule's characters, case and length, for typing, paste and drop
// alike. An overtype edit takes typed characters only, each over the one at
// the caret: pasting, dropping, cutting and undo are refused, yet the caret
// stays visible and movable, which a read-only QLineEdit would hide.

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "editors/FieldRules.h"

// Configuration texts are 8-bit; the dialogs show them as Latin-1.
QString Latin1Text(const std::string& text);
std::string Latin1String(const QString& text);

class EditorLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit EditorLineEdit(QWidget* parent = nullptr);

    bool Overtype() const { return overtype_; }

    // The rule the edit keeps to from now on; an overtype rule makes it an overtype edit.
    void SetRule(const kvr::FieldRule& rule);
    // Called when the rule dropped characters that were typed, pasted or dropped.
    void SetRefusedHandler(std::function<void()> refused) { refused_ = std::move(refused); }
    // A text from the program: shown whole, as loaded, whatever the rule.
    void ShowText(const QString& text);

    // The caret as the logic counts it: the start of the selection when text
    // is selected, so a field selected on entry is overtyped from its start.
    int LogicCaret() const;

    // Selects the whole text with the caret at its start, so a text wider than
    // the edit shows its beginning.
    void SelectAllFromStart() {
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
    }

    // Sizes the edit for `sample` in its own font, so it grows with the font:
    // exactly that wide, or at least that wide where the layout has room.
    void SetWidthFor(const QString& sample);
    void SetMinimumWidthFor(const QString& sample);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    class RuleValidator;

    void SetOvertype(bool overtype);
    int WidthFor(const QString& sample) const;
    bool TypeOver(const QKeyEvent& event);

    std::optional<kvr::FieldRule> rule_;
    std::function<void()> refused_;
    QString lastText_;  // the text before the change being validated
    bool showing_ = false;

    bool overtype_ = false;
    QString widthSample_;
    bool fixedWidth_ = false;
};
