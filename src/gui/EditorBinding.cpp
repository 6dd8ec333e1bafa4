/*
 * Converts configuration text between 8-bit strings and Latin-1 QStrings, and puts one control's
 * state from the logic into the widget that shows it.
 */
#include "gui/EditorBinding.h"

#include <QComboBox>

QString Latin1Text(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Latin1String(const QString& text) {
    return text.toLatin1().toStdString();
}

namespace {

void ShowList(QComboBox& list, const kvr::ControlState& state) {
    // Items are rebuilt only when their count differs from the state's; otherwise the existing
    // entries stay and only the selection is brought into line.
    if (list.count() != static_cast<int>(state.items.size())) {
        list.clear();
        for (const std::string& item : state.items) list.addItem(Latin1Text(item));
    }
    if (list.currentIndex() != state.selectedIndex) list.setCurrentIndex(state.selectedIndex);
}

}  // namespace

void ShowControl(QWidget& widget, const kvr::ControlState& state) {
    if (auto* edit = qobject_cast<EditorLineEdit*>(&widget)) {
        edit->ShowState(state);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(Latin1Text(state.text));
        if (button->isCheckable() && button->isChecked() != state.checked)
            button->setChecked(state.checked);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(Latin1Text(state.text));
    } else if (auto* list = qobject_cast<QComboBox*>(&widget)) {
        ShowList(*list, state);
    }
    widget.setToolTip(Latin1Text(state.hint));
    widget.setEnabled(state.enabled);
    // Called only on a mismatch: a hidden widget whose state says visible is shown, and a shown
    // widget whose state says hidden is hidden.
    if (widget.isHidden() == state.visible) widget.setVisible(state.visible);
}
