#pragma once
// Binds the widgets of an editor dialog to its logic's control table: which
// widget shows which control, how a control's state is shown, and how typing
// and caret moves in an edit reach the logic.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "editors/ControlState.h"
#include "gui/EditorForm.h"
#include "gui/EditorLineEdit.h"

// Configuration texts are 8-bit; the dialogs show them as Latin-1.
QString Latin1Text(const std::string& text);
std::string Latin1String(const QString& text);

// One control's state on a button, label, drop-down list or edit.
void ShowControl(QWidget& widget, const kvr::ControlState& state);

// The widgets of a dialog, one per control of the logic's table.
template <typename Id>
class ControlWidgets {
  public:
    static constexpr std::size_t kSize = static_cast<std::size_t>(Id::Count);

    // Registers `widget` as control `id` under the control's name.
    template <typename W>
    W* Add(Id id, const char* name, W* widget) {
        widget->setObjectName(QString::fromLatin1(name));
        widgets_[static_cast<std::size_t>(id)] = widget;
        return widget;
    }

    QWidget* operator[](Id id) const { return widgets_[static_cast<std::size_t>(id)]; }
    EditorLineEdit* Edit(Id id) const { return qobject_cast<EditorLineEdit*>((*this)[id]); }

    std::optional<Id> Find(const QObject* widget) const {
        for (std::size_t i = 0; i < kSize; ++i)
            if (widgets_[i] == widget) return static_cast<Id>(i);
        return std::nullopt;
    }

    // Shows every control whose widget exists.
    template <typename Logic>
    void ShowAll(const Logic& logic) const {
        for (std::size_t i = 0; i < kSize; ++i)
            if (widgets_[i]) ShowControl(*widgets_[i], logic.Control(static_cast<Id>(i)));
    }

  private:
    std::array<QWidget*, kSize> widgets_{};
};

// A key typed into an edit of the logic. Overtype edits and edits without a
// selection hand it to the logic (filter, length limit, upper case, insertion
// at the caret). Over a selection the edit replaces the selection itself once
// the logic's filter let the key through and the limit allows it; the new text
// then reaches the logic through textEdited. True when the key is consumed.
template <typename Logic, typename Id, typename Filter>
bool TypeIntoEdit(Logic& logic, Id id, EditorLineEdit& edit, char key, Filter passes) {
    if (edit.Overtype() || !edit.hasSelectedText()) {
        logic.SetCaret(id, edit.LogicCaret());
        logic.TypeKey(id, key);
        return true;
    }
    if (!passes(key)) return true;
    const int limit = logic.Control(id).maxLength;
    const auto kept = edit.text().size() - edit.selectedText().size();
    return key != kvr::kBackspaceKey && limit > 0 && kept >= limit;
}

// Caret moves and native edits (paste, cut, Delete, undo) of an edit reach the
// logic; an overtype edit is put back to the logic's text.
template <typename Logic, typename Id>
void BindEdit(EditorForm& form, Logic& logic, Id id, EditorLineEdit& edit) {
    auto* e = &edit;
    auto* f = &form;
    QObject::connect(e, &QLineEdit::textEdited, f, [f, &logic, id, e](const QString& text) {
        if (f->Refreshing()) return;
        if (!e->Overtype()) {
            logic.SetText(id, Latin1String(text));
            logic.SetCaret(id, e->cursorPosition());
        }
        f->refreshFromLogic();
    });
    auto caret = [f, &logic, id, e] {
        if (!f->Refreshing()) logic.SetCaret(id, e->LogicCaret());
    };
    QObject::connect(e, &QLineEdit::cursorPositionChanged, f, caret);
    QObject::connect(e, &QLineEdit::selectionChanged, f, caret);
}

// A click (mouse, Space or arrow keys) on a check box or radio button goes to
// the logic's click handler; the logic's state is then shown again.
template <typename Logic, typename Id>
void BindClick(EditorForm& form, Logic& logic, Id id, QAbstractButton& button) {
    auto* f = &form;
    auto* b = &button;
    QObject::connect(b, &QAbstractButton::toggled, f, [f, &logic, id, b](bool checked) {
        if (f->Refreshing()) return;
        // A radio button reports its deselection too; only the chosen one clicks.
        if (b->autoExclusive() && !checked) return;
        logic.Click(id);
        f->refreshFromLogic();
    });
}
