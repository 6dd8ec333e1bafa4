#pragma once
// The line edit of the editor dialogs. In overtype mode its text changes only
// through the dialog's logic: typing, pasting, dropping, cutting and undo are
// refused here, yet the caret stays visible and movable, which a read-only
// QLineEdit would hide.

#include <QLineEdit>

#include "editors/ControlState.h"

class EditorLineEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit EditorLineEdit(QWidget* parent = nullptr);

    void SetOvertype(bool overtype);
    bool Overtype() const { return overtype_; }

    // The caret as the logic counts it: the start of the selection when text
    // is selected, so a field selected on entry is overtyped from its start.
    int LogicCaret() const;

    // Selects the whole text with the caret at its start, so a text wider than
    // the edit shows its beginning.
    void SelectAllFromStart() {
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
    }

    // Text, caret, mask, hint, enabled and visible from the logic.
    void ShowState(const kvr::ControlState& state);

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
    int WidthFor(const QString& sample) const;

    bool overtype_ = false;
    QString widthSample_;
    bool fixedWidth_ = false;
};
