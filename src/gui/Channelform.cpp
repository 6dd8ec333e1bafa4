/*
 * Builds a channel form in which every control is registered in controls_ under a
 * kvr::ChannelControl id and its object name. Each control is bound to the logic through BindEdit
 * or BindClick. ShowLogic leaves the copying of values to controls_.ShowAll. Keys go first to the
 * logic's FormKeyPress, which decides whether the focus moves on and whether the key still reaches
 * the focused edit. In the edit, PlainKeyPasses picks that edit's key filter. A Tab out of
 * TxFreqEdit and the focus leaving it run the logic's transmit rules, and FormShow runs on the
 * first non-spontaneous show.
 */
#include "gui/Channelform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

using C = kvr::ChannelControl;

// Creates a group box and gives it the object name it is known by.
QGroupBox* Group(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// What the narrow edits are sized for, in their own font.
constexpr const char* kFrequencySample = "000.000000";
constexpr const char* kNumberSample = "00000";
constexpr const char* kLettersSample = "NNNNNNNN";

EditorLineEdit* Narrow(EditorLineEdit* edit, const char* sample) {
    edit->SetWidthFor(QString::fromLatin1(sample));
    return edit;
}

}  // namespace

TMainChannelForm::TMainChannelForm(kvr::ChannelEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(494, 359)), logic_(logic) {
    BuildControls();
    FinishControls();
}

void TMainChannelForm::BuildControls() {
    // Each builder registers the new widget in controls_ under its id and name, then binds it to
    // the logic.
    auto edit = [this](C id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new EditorLineEdit(parent));
        BindEdit(*this, logic_, id, *widget);
        return widget;
    };
    auto check = [this](C id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new QCheckBox(parent));
        BindClick(*this, logic_, id, *widget);
        return widget;
    };
    auto radio = [this](C id, const char* name, QWidget* parent) {
        auto* widget = controls_.Add(id, name, new QRadioButton(parent));
        BindClick(*this, logic_, id, *widget);
        return widget;
    };
    // A label, and the control it names for screen readers.
    auto label = [](const char* text, QWidget* parent, QWidget* control = nullptr) {
        auto* widget = new QLabel(QString::fromLatin1(text), parent);
        widget->setBuddy(control);
        return widget;
    };

    // The buttons sit under the left column, which is the shorter one.
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    QGroupBox* nameGroup = Group(this, "NameGroupBox", QStringLiteral("Name"));
    auto* names = new QGridLayout(nameGroup);
    EditorLineEdit* name = edit(C::NameEdit, "NameEdit", nameGroup);
    name->SetMinimumWidthFor(QString::fromLatin1(kLettersSample));
    names->addWidget(label("Channel Name:", nameGroup, name), 0, 0);
    names->addWidget(name, 0, 1);
    // Registered and bound like any other check box, so the logic can reach it.
    names->addWidget(check(C::UseNameAsIDCheckBox, "UseNameAsIDCheckBox", nameGroup), 1, 0, 1, 2);
    left->addWidget(nameGroup);

    QGroupBox* receiver = Group(this, "ReceiverGroupBox", QStringLiteral("Receiver"));
    auto* rx = new QGridLayout(receiver);
    EditorLineEdit* rxFreq = Narrow(edit(C::RxFreqEdit, "RxFreqEdit", receiver), kFrequencySample);
    rx->addWidget(label("Freq (MHz):", receiver, rxFreq), 0, 0);
    rx->addWidget(rxFreq, 0, 1);
    rx->addWidget(label("Channel spacing:", receiver), 1, 0, 1, 2);
    auto* spacing = new QHBoxLayout;
    QRadioButton* khz125 = radio(C::KHz125RadioButton, "KHz125RadioButton", receiver);
    QRadioButton* khz250 = radio(C::KHz250RadioButton, "KHz250RadioButton", receiver);
    spacing->addWidget(khz125);
    spacing->addWidget(khz250);
    // Each pair gets its own exclusive group; see RadioGroup.
    RadioGroup({khz125, khz250});
    rx->addLayout(spacing, 2, 0, 1, 2);
    QCheckBox* csq = check(C::CSQ_SquelchRepeat, "CSQ_SquelchRepeat", receiver);
    csq->setAccessibleDescription(QStringLiteral("Checking turns unit into CSQ Repeater."));
    rx->addWidget(csq, 3, 0, 1, 2);
    QGroupBox* cos = Group(receiver, "COSSettingsGroupBox", QStringLiteral("COS Settings"));
    auto* cosButtons = new QHBoxLayout(cos);
    QRadioButton* cosValid =
        radio(C::COSSettingsValidSignalButton, "COSSettingsValidSignalButton", cos);
    QRadioButton* cosCarrier = radio(C::COSSettingsCarrierButton, "COSSettingsCarrierButton", cos);
    cosButtons->addWidget(cosValid);
    cosButtons->addWidget(cosCarrier);
    RadioGroup({cosValid, cosCarrier});
    rx->addWidget(cos, 4, 0, 1, 2);
    QCheckBox* cosEnable = check(C::COSEnableCheckBox, "COSEnableCheckBox", receiver);
    cosEnable->setAccessibleDescription(QStringLiteral("Checking enables COS Settings"));
    rx->addWidget(cosEnable, 5, 0, 1, 2);
    left->addWidget(receiver);

    QGroupBox* remote = Group(this, "GroupBox4", QStringLiteral("Remote Access"));
    auto* remotes = new QHBoxLayout(remote);
    EditorLineEdit* remoteCode =
        Narrow(edit(C::RemoteCodeEdit, "RemoteCodeEdit", remote), kNumberSample);
    remotes->addWidget(label("Remote access code:", remote, remoteCode));
    remotes->addWidget(remoteCode);
    remotes->addStretch();
    left->addWidget(remote);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    left->addLayout(buttons);

    QGroupBox* transmitter = Group(this, "GroupBox3", QStringLiteral("Transmitter"));
    auto* tx = new QGridLayout(transmitter);
    auto txRow = [tx, transmitter, label](int row, const char* text, QWidget* widget) {
        tx->addWidget(label(text, transmitter, widget), row, 0);
        tx->addWidget(widget, row, 1, Qt::AlignLeft);
    };
    txRow(0,
          "Freq (MHz):", Narrow(edit(C::TxFreqEdit, "TxFreqEdit", transmitter), kFrequencySample));
    txRow(1, "Power setting:",
          Narrow(edit(C::TxRFPowerEdit, "TxRFPowerEdit", transmitter), kNumberSample));
    tx->addWidget(check(C::TxPreEmphasis, "TxPreEmphasis", transmitter), 2, 0, 1, 2);
    txRow(3, "Tx Timeout (secs):",
          Narrow(edit(C::TxTimeoutEdit, "TxTimeoutEdit", transmitter), kNumberSample));
    txRow(4, "Courtesy Tone Delay (ms):",
          Narrow(edit(C::CourtesyToneDelayEdit, "CourtesyToneDelayEdit", transmitter),
                 kNumberSample));
    QLabel* fanLabel = label("Cooling Fan Operation:", transmitter);
    tx->addWidget(fanLabel, 5, 0, 1, 2);
    QGroupBox* fan = Group(transmitter, "GroupBox5", QString());
    // The fan's group has no caption: the label above names it.
    fanLabel->setBuddy(fan);
    auto* fanButtons = new QHBoxLayout(fan);
    QRadioButton* fanTxOnly = radio(C::FanOpTxOnlyButton, "FanOpTxOnlyButton", fan);
    QRadioButton* fanContinuous = radio(C::FanOpContinuosButton, "FanOpContinuosButton", fan);
    fanButtons->addWidget(fanTxOnly);
    fanButtons->addWidget(fanContinuous);
    RadioGroup({fanTxOnly, fanContinuous});
    tx->addWidget(fan, 6, 0, 1, 2);
    right->addWidget(transmitter);

    QGroupBox* broadcast = Group(this, "GroupBox1", QStringLiteral("Broadcast ID Settings"));
    auto* bc = new QGridLayout(broadcast);
    auto bcRow = [bc, broadcast, label](int row, const char* text, QWidget* widget) {
        bc->addWidget(label(text, broadcast, widget), row, 0);
        bc->addWidget(widget, row, 1, Qt::AlignLeft);
    };
    bcRow(0, "Broadcast ID:",
          Narrow(edit(C::BroadcastIDEdit, "BroadcastIDEdit", broadcast), kLettersSample));
    bcRow(1, "Broadcast interval (mins):",
          Narrow(edit(C::IntervalEdit, "IntervalEdit", broadcast), kNumberSample));
    EditorLineEdit* morseRate =
        Narrow(edit(C::MorseCodeRate, "MorseCodeRate", broadcast), kNumberSample);
    bc->addWidget(label("Morse code Tx rate:", broadcast, morseRate), 2, 0);
    auto* morse = new QHBoxLayout;
    morse->addWidget(morseRate);
    morse->addWidget(label("WPM", broadcast));
    bc->addLayout(morse, 2, 1);
    bc->addWidget(check(C::ActivityBroadcast, "ActivityBroadcast", broadcast), 3, 0, 1, 2);
    right->addWidget(broadcast);
    right->addStretch();

    // Never shown; kept so the dialog holds every control it is known by.
    QGroupBox* base = Group(this, "GroupBox2", QStringLiteral("Base Station Settings"));
    auto* bases = new QGridLayout(base);
    bases->addWidget(check(C::BusyLockoutCheckBox, "BusyLockoutCheckBox", base), 0, 0);
    bases->addWidget(check(C::BusyQueuingCheckBox, "BusyQueuingCheckBox", base), 0, 1);
    bases->addWidget(check(C::MarkedIdleCheckBox, "MarkedIdleCheckBox", base), 1, 0);
    bases->addWidget(check(C::CarrierUnmuteCheckBox, "CarrierUnmuteCheckBox", base), 1, 1);
    EditorLineEdit* busyTimeout = edit(C::BusyTimeoutEdit, "BusyTimeoutEdit", base);
    bases->addWidget(label("Busy Queue Timeout (ms):", base, busyTimeout), 2, 0);
    bases->addWidget(busyTimeout, 2, 1);
    EditorLineEdit* holdTime = edit(C::HoldTimeEdit, "HoldTimeEdit", base);
    bases->addWidget(label("System Hold Time (ms):", base, holdTime), 3, 0);
    bases->addWidget(holdTime, 3, 1);
    // Hiding the group hides its children too, but they stay registered and bound.
    base->setVisible(false);

    buttons->addStretch();
    // OK and Cancel are registered as controls as well, under ids of their own.
    auto* ok = controls_.Add(C::OKButton, "OKButton", new QPushButton(this));
    auto* cancel = controls_.Add(C::cancelButton, "cancelButton", new QPushButton(this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    ConnectOKAndCancel(*ok, *cancel);
}

void TMainChannelForm::RadioGroup(std::initializer_list<QRadioButton*> buttons) {
    // Buttons sharing a parent form one group only among themselves: the
    // spacing buttons' parent also holds the COS box, whose buttons would
    // otherwise lose their Tab stop whenever a spacing button has the focus.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : buttons) group->addButton(button);
    // Tab enters a group at its checked button, as desktops do; the arrow
    // keys move within it.
    connect(group, &QButtonGroup::buttonToggled, this, [group](QAbstractButton*, bool) {
        // The checked button is the group's only Tab stop; with none checked, every button is one.
        for (QAbstractButton* button : group->buttons())
            button->setFocusPolicy(button->isChecked() || group->checkedButton() == nullptr
                                       ? Qt::StrongFocus
                                       : Qt::ClickFocus);
    });
}

void TMainChannelForm::ShowLogic() {
    controls_.ShowAll(logic_);
}

QString TMainChannelForm::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

void TMainChannelForm::showEvent(QShowEvent* event) {
    EditorForm::showEvent(event);
    // FormShow runs once, on the first non-spontaneous show; later or spontaneous shows only pass
    // through to EditorForm.
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    logic_.FormShow();
    refreshFromLogic();
}

bool TMainChannelForm::PlainKeyPasses(C edit, char key) const {
    // The name and broadcast ID have their own key rules and the busy timeout accepts any key.
    // Every other edit, for example TxRFPowerEdit, goes through DigitEditKeyPress.
    switch (edit) {
        case C::NameEdit:
            return logic_.NameEditKeyPress(key);
        case C::BroadcastIDEdit:
            return logic_.BroadcastIDEditKeyPress(key);
        case C::BusyTimeoutEdit:
            return true;
        default:
            return logic_.DigitEditKeyPress(key);
    }
}

bool TMainChannelForm::TypeInto(QWidget* focused, char key) {
    const std::optional<C> id = controls_.Find(focused);
    // A focused widget that is not a registered edit, such as a check box, a button or an unknown
    // widget, takes no typed key, and false is returned.
    EditorLineEdit* edit = id ? controls_.Edit(*id) : nullptr;
    if (!edit) return false;
    // The filter is handed over as a callback, so TypeIntoEdit decides when to consult it.
    return TypeIntoEdit(logic_, *id, *edit, key,
                        [this, id](char k) { return PlainKeyPasses(*id, k); });
}

bool TMainChannelForm::FormKeyPress(QWidget* focused, char key) {
    const kvr::KeyRouting routing = logic_.FormKeyPress(key);
    // Moving on first lets the transmit edit's exit rule run before its Enter rule.
    if (routing.focusNext) MoveFocusOn();
    // A key is consumed when the focus moved or the logic forbids passing it on; a passed-on key
    // is consumed only if the focused edit takes it. With focusNext false and passOn true on a
    // check box, TypeInto fails, false is returned and Qt handles the key as usual.
    bool consumed = routing.focusNext || !routing.passOn;
    if (routing.passOn && TypeInto(focused, key)) consumed = true;
    // The refresh runs after every key, whether consumed or not.
    refreshFromLogic();
    return consumed;
}

void TMainChannelForm::TabTyped(QWidget* from) {
    // Only a Tab out of the transmit edit reaches the logic, as kTabKey typed into TxFreqEdit.
    if (from != controls_[C::TxFreqEdit]) return;
    logic_.TypeKey(C::TxFreqEdit, kvr::kTabKey);
    refreshFromLogic();
}

void TMainChannelForm::FocusLeft(QWidget* from) {
    // Leaving TxFreqEdit by any means runs its exit rule, then refreshes the form.
    if (from != controls_[C::TxFreqEdit]) return;
    logic_.TxFreqEditExit();
    refreshFromLogic();
}
