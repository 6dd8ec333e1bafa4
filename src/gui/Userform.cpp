/*
 * Builds the user editor form as four captioned groups of controls and an OK/Cancel row,
 * registering each control in controls_ under its UserControl id and wiring it to logic_. Edits
 * and clicks go to the logic through BindEdit and BindClick, and list selections through
 * SelectEntry followed by a refresh. ShowLogic pushes the logic's state back into every registered
 * control. Keys first pass through logic_.FormKeyPress, which decides whether focus moves and
 * whether the key goes on to the focused edit, where PlainKeyPasses filters it per edit.
 */
#include "gui/Userform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/WholeEntryList.h"

namespace {

using U = kvr::UserControl;

// Makes a captioned group box under `parent` with `name` as its object name; the caller gives it
// its layout.
QGroupBox* Group(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// What the narrow edits are sized for, in their own font.
constexpr const char* kNumberSample = "00000";
// The number edits (both user-defined DCS codes and the hold time) share the five-character
// sample; only the user ID edit uses the eight-letter one.
constexpr const char* kLettersSample = "NNNNNNNN";

// Returns the same edit so the call can wrap an `edit(...)` call inline.
EditorLineEdit* Narrow(EditorLineEdit* edit, const char* sample) {
    edit->SetWidthFor(QString::fromLatin1(sample));
    return edit;
}

}  // namespace

// The base gets a fixed starting size of 362 by 432. FinishControls runs only after BuildControls
// has built and registered every control.
TMainUserForm::TMainUserForm(kvr::UserEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(362, 432)), logic_(logic) {
    BuildControls();
    FinishControls();
}

void TMainUserForm::BuildControls() {
    // Each of these helpers registers the new widget under its id and object name before binding
    // it, and returns it with its concrete type for placing in a layout.
    auto edit = [this](U id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new EditorLineEdit(parent));
        BindEdit(*this, logic_, id, *widget);
        return widget;
    };
    auto check = [this](U id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new QCheckBox(parent));
        BindClick(*this, logic_, id, *widget);
        return widget;
    };
    auto radio = [this](U id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new QRadioButton(parent));
        BindClick(*this, logic_, id, *widget);
        return widget;
    };
    auto list = [this](U id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new WholeEntryList(parent));
        // As wide as its longest entry in its own font.
        widget->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        widget->setSizePolicy(QSizePolicy::Fixed, widget->sizePolicy().verticalPolicy());
        // Selections made while the form is refreshing from the logic are not sent back, so
        // refills don't count as operator choices. An emptied list reports index -1, which is
        // passed on unchanged.
        connect(widget, &QComboBox::currentIndexChanged, this, [this, id](int index) {
            if (Refreshing()) return;
            logic_.SelectEntry(id, index);
            refreshFromLogic();
        });
        return widget;
    };
    // Labels, and the controls they name for screen readers.
    auto controlLabel = [this](U id, const char* name, QWidget* parent, QWidget* control) {
        auto* widget = controls_.Add(id, name, new QLabel(parent));
        widget->setBuddy(control);
        return widget;
    };
    // Fixed Latin-1 text, not registered; with no `control` the label names nothing.
    auto label = [](const char* text, QWidget* parent, QWidget* control = nullptr) {
        auto* widget = new QLabel(QString::fromLatin1(text), parent);
        widget->setBuddy(control);
        return widget;
    };

    auto* form = new QVBoxLayout(this);

    QGroupBox* nameGroup = Group(this, "NameGroupBox", QStringLiteral("User Information"));
    auto* names = new QHBoxLayout(nameGroup);
    EditorLineEdit* name = Narrow(edit(U::NameEdit, "NameEdit", nameGroup), kLettersSample);
    names->addWidget(label("User ID:", nameGroup, name));
    names->addWidget(name);
    names->addStretch();
    // No buddy: the label covers the pair of radio buttons after it.
    names->addWidget(label("Status:", nameGroup));
    names->addWidget(radio(U::ActiveRadioButton, "ActiveRadioButton", nameGroup));
    names->addWidget(radio(U::InactiveRadioButton, "InactiveRadioButton", nameGroup));
    form->addWidget(nameGroup);

    QGroupBox* rxGroup = Group(this, "GroupBox1", QStringLiteral("RX Signaling"));
    auto* rx = new QGridLayout(rxGroup);
    // Columns: 0 for the radio or check box, 1 for a label, 2 for the list or code edit, 3 for the
    // inverted check box.
    rx->addWidget(radio(U::RxCTCSSRadioButton, "RxCTCSSRadioButton", rxGroup), 0, 0);
    QComboBox* rxTones = list(U::RxCTCSSComboBox, "RxCTCSSComboBox", rxGroup);
    rx->addWidget(controlLabel(U::RxFreqLabel, "RxFreqLabel", rxGroup, rxTones), 0, 1);
    rx->addWidget(rxTones, 0, 2);
    rx->addWidget(radio(U::RxDCSRadioButton, "RxDCSRadioButton", rxGroup), 1, 0);
    QComboBox* rxCodes = list(U::RxDCSComboBox, "RxDCSComboBox", rxGroup);
    rx->addWidget(controlLabel(U::RxCodeLabel, "RxCodeLabel", rxGroup, rxCodes), 1, 1);
    rx->addWidget(rxCodes, 1, 2);
    rx->addWidget(check(U::RxInvertedCheckBox, "RxInvertedCheckBox", rxGroup), 1, 3);
    // The check box spans columns 0 and 1; its code edit row below spans columns 2 and 3.
    rx->addWidget(check(U::UserDefinedRXDCSCheckBox, "UserDefinedRXDCSCheckBox", rxGroup), 2, 0, 1,
                  2);
    auto* rxCode = new QHBoxLayout;
    EditorLineEdit* rxUserCode =
        Narrow(edit(U::UserDefinedRXDCS, "UserDefinedRXDCS", rxGroup), kNumberSample);
    rxCode->addWidget(controlLabel(U::RXDCSCodeLabel, "RXDCSCodeLabel", rxGroup, rxUserCode));
    rxCode->addWidget(rxUserCode);
    rxCode->addStretch();
    rx->addLayout(rxCode, 2, 2, 1, 2);
    // Only the last column stretches, so extra width gathers at the right instead of spreading the
    // lists apart.
    rx->setColumnStretch(3, 1);
    form->addWidget(rxGroup);

    QGroupBox* txGroup = Group(this, "GroupBox2", QStringLiteral("TX Signaling"));
    auto* tx = new QGridLayout(txGroup);
    // Row 0 has no list, so this radio button spans columns 0 to 2; column 1 of row 1 is left
    // empty.
    tx->addWidget(radio(U::TxCSQRadioButton, "TxCSQRadioButton", txGroup), 0, 0, 1, 3);
    tx->addWidget(radio(U::TxCTCSSRadioButton, "TxCTCSSRadioButton", txGroup), 1, 0);
    QComboBox* txTones = list(U::TxCTCSSComboBox, "TxCTCSSComboBox", txGroup);
    // No label of its own: named as the receive side's tone list.
    txTones->setAccessibleName(QStringLiteral("Tone (Hz)"));
    tx->addWidget(txTones, 1, 2);
    tx->addWidget(radio(U::TxDCSRadioButton, "TxDCSRadioButton", txGroup), 2, 0);
    QComboBox* txCodes = list(U::TxDCSComboBox, "TxDCSComboBox", txGroup);
    tx->addWidget(controlLabel(U::TxCodeLabel, "TxCodeLabel", txGroup, txCodes), 2, 1);
    tx->addWidget(txCodes, 2, 2);
    tx->addWidget(check(U::TxInvertedCheckBox, "TxInvertedCheckBox", txGroup), 2, 3);
    tx->addWidget(check(U::UserDefinedTXDCSCheckBox, "UserDefinedTXDCSCheckBox", txGroup), 3, 0, 1,
                  2);
    auto* txCode = new QHBoxLayout;
    EditorLineEdit* txUserCode =
        Narrow(edit(U::UserDefinedTXDCS, "UserDefinedTXDCS", txGroup), kNumberSample);
    txCode->addWidget(controlLabel(U::TXDCSCodeLabel, "TXDCSCodeLabel", txGroup, txUserCode));
    txCode->addWidget(txUserCode);
    txCode->addStretch();
    tx->addLayout(txCode, 3, 2, 1, 2);
    tx->setColumnStretch(3, 1);
    form->addWidget(txGroup);

    QGroupBox* options = Group(this, "GroupBox4", QStringLiteral("Transmit Options"));
    auto* opt = new QGridLayout(options);
    // The label spans all four columns, above the four courtesy tone radio buttons.
    opt->addWidget(label("Courtesy Tone:", options), 0, 0, 1, 4);
    opt->addWidget(radio(U::ToneNoneRadioBox, "ToneNoneRadioBox", options), 1, 0);
    opt->addWidget(radio(U::Tone500RadioBox, "Tone500RadioBox", options), 1, 1);
    opt->addWidget(radio(U::Tone1000RadioBox, "Tone1000RadioBox", options), 1, 2);
    opt->addWidget(radio(U::Tone1500RadioBox, "Tone1500RadioBox", options), 1, 3);
    auto* hold = new QHBoxLayout;
    EditorLineEdit* holdTime =
        Narrow(edit(U::TxHoldTimeEdit, "TxHoldTimeEdit", options), kNumberSample);
    hold->addWidget(label("TX Hold Time (ms):", options, holdTime));
    hold->addWidget(holdTime);
    hold->addStretch();
    hold->addWidget(check(U::ToneInTailCheckBox, "ToneInTailCheckBox", options));
    opt->addLayout(hold, 2, 0, 1, 4);
    form->addWidget(options);
    // The stretch keeps the groups at the top when the form grows taller.
    form->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Registered like the other controls but wired by ConnectOKAndCancel rather than BindClick.
    auto* ok = controls_.Add(U::OKButton, "OKButton", new QPushButton(this));
    auto* cancel = controls_.Add(U::CancelButton, "CancelButton", new QPushButton(this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addLayout(buttons);
    ConnectOKAndCancel(*ok, *cancel);
}

void TMainUserForm::ShowLogic() {
    controls_.ShowAll(logic_);
}

QString TMainUserForm::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

// Any edit other than these two falls to the default, so both user-defined DCS code edits are
// checked by UserDefinedRXDCSKeyPress.
bool TMainUserForm::PlainKeyPasses(U edit, char key) const {
    switch (edit) {
        case U::NameEdit:
            return logic_.NameEditKeyPress(key);
        case U::TxHoldTimeEdit:
            return logic_.TxHoldTimeEditKeyPress(key);
        default:
            return logic_.UserDefinedRXDCSKeyPress(key);
    }
}

// The logic sees the key first. Focus may move on, and when the routing does not pass the key on
// it counts as consumed.
bool TMainUserForm::FormKeyPress(QWidget* focused, char key) {
    const kvr::KeyRouting routing = logic_.FormKeyPress(key);
    if (routing.focusNext) MoveFocusOn();
    if (!routing.passOn) return true;
    const std::optional<U> id = controls_.Find(focused);
    EditorLineEdit* edit = id ? controls_.Edit(*id) : nullptr;
    // A focused widget that is not a registered edit, such as a check box, consumes the key only
    // if focus moved.
    if (!edit) return routing.focusNext;
    const bool consumed = TypeIntoEdit(logic_, *id, *edit, key,
                                       [this, id](char k) { return PlainKeyPasses(*id, k); });
    // The form refreshes after every typed key, whether or not the edit consumed it.
    refreshFromLogic();
    return consumed;
}
