#include "gui/Channelform.h"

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

QGroupBox* Group(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

}  // namespace

TMainChannelForm::TMainChannelForm(kvr::ChannelEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(494, 359)), logic_(logic) {
    BuildControls();
    FinishControls();
    refreshFromLogic();
}

void TMainChannelForm::BuildControls() {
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
    auto label = [](const char* text, QWidget* parent) {
        return new QLabel(QString::fromLatin1(text), parent);
    };

    auto* form = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    form->addLayout(columns);

    QGroupBox* nameGroup = Group(this, "NameGroupBox", QStringLiteral("Name"));
    auto* names = new QGridLayout(nameGroup);
    names->addWidget(label("Channel Name:", nameGroup), 0, 0);
    names->addWidget(edit(C::NameEdit, "NameEdit", nameGroup), 0, 1);
    names->addWidget(check(C::UseNameAsIDCheckBox, "UseNameAsIDCheckBox", nameGroup), 1, 0, 1, 2);
    left->addWidget(nameGroup);

    QGroupBox* receiver = Group(this, "ReceiverGroupBox", QStringLiteral("Receiver"));
    auto* rx = new QGridLayout(receiver);
    rx->addWidget(label("Freq (MHz):", receiver), 0, 0);
    rx->addWidget(edit(C::RxFreqEdit, "RxFreqEdit", receiver), 0, 1, 1, 2);
    rx->addWidget(label("Channel spacing:", receiver), 1, 0);
    rx->addWidget(radio(C::KHz125RadioButton, "KHz125RadioButton", receiver), 1, 1);
    rx->addWidget(radio(C::KHz250RadioButton, "KHz250RadioButton", receiver), 1, 2);
    QCheckBox* csq = check(C::CSQ_SquelchRepeat, "CSQ_SquelchRepeat", receiver);
    csq->setAccessibleDescription(QStringLiteral("Checking turns unit into CSQ Repeater."));
    rx->addWidget(csq, 2, 0, 1, 3);
    QGroupBox* cos = Group(receiver, "COSSettingsGroupBox", QStringLiteral("COS Settings"));
    auto* cosButtons = new QHBoxLayout(cos);
    cosButtons->addWidget(
        radio(C::COSSettingsValidSignalButton, "COSSettingsValidSignalButton", cos));
    cosButtons->addWidget(radio(C::COSSettingsCarrierButton, "COSSettingsCarrierButton", cos));
    rx->addWidget(cos, 3, 0, 1, 3);
    QCheckBox* cosEnable = check(C::COSEnableCheckBox, "COSEnableCheckBox", receiver);
    cosEnable->setAccessibleDescription(QStringLiteral("Checking enables COS Settings"));
    rx->addWidget(cosEnable, 4, 0, 1, 3);
    left->addWidget(receiver);

    QGroupBox* remote = Group(this, "GroupBox4", QStringLiteral("Remote Access"));
    auto* remotes = new QHBoxLayout(remote);
    remotes->addWidget(label("Remote access code:", remote));
    remotes->addWidget(edit(C::RemoteCodeEdit, "RemoteCodeEdit", remote));
    left->addWidget(remote);
    left->addStretch();

    QGroupBox* transmitter = Group(this, "GroupBox3", QStringLiteral("Transmitter"));
    auto* tx = new QGridLayout(transmitter);
    tx->addWidget(label("Freq (MHz):", transmitter), 0, 0);
    tx->addWidget(edit(C::TxFreqEdit, "TxFreqEdit", transmitter), 0, 1, 1, 2);
    tx->addWidget(label("Power setting:", transmitter), 1, 0);
    tx->addWidget(edit(C::TxRFPowerEdit, "TxRFPowerEdit", transmitter), 1, 1);
    tx->addWidget(check(C::TxPreEmphasis, "TxPreEmphasis", transmitter), 1, 2);
    tx->addWidget(label("Tx Timeout (secs):", transmitter), 2, 0);
    tx->addWidget(edit(C::TxTimeoutEdit, "TxTimeoutEdit", transmitter), 2, 1);
    tx->addWidget(label("Courtesy Tone Delay (ms):", transmitter), 3, 0);
    tx->addWidget(edit(C::CourtesyToneDelayEdit, "CourtesyToneDelayEdit", transmitter), 3, 1);
    tx->addWidget(label("Cooling Fan Operation:", transmitter), 4, 0);
    QGroupBox* fan = Group(transmitter, "GroupBox5", QString());
    auto* fanButtons = new QHBoxLayout(fan);
    fanButtons->addWidget(radio(C::FanOpTxOnlyButton, "FanOpTxOnlyButton", fan));
    fanButtons->addWidget(radio(C::FanOpContinuosButton, "FanOpContinuosButton", fan));
    tx->addWidget(fan, 5, 0, 1, 3);
    right->addWidget(transmitter);

    QGroupBox* broadcast = Group(this, "GroupBox1", QStringLiteral("Broadcast ID Settings"));
    auto* bc = new QGridLayout(broadcast);
    bc->addWidget(label("Broadcast ID:", broadcast), 0, 0);
    bc->addWidget(edit(C::BroadcastIDEdit, "BroadcastIDEdit", broadcast), 0, 1, 1, 2);
    bc->addWidget(label("Broadcast interval (mins):", broadcast), 1, 0);
    bc->addWidget(edit(C::IntervalEdit, "IntervalEdit", broadcast), 1, 1);
    bc->addWidget(label("Morse code Tx rate:", broadcast), 2, 0);
    bc->addWidget(edit(C::MorseCodeRate, "MorseCodeRate", broadcast), 2, 1);
    bc->addWidget(label("WPM", broadcast), 2, 2);
    bc->addWidget(check(C::ActivityBroadcast, "ActivityBroadcast", broadcast), 3, 0, 1, 3);
    right->addWidget(broadcast);
    right->addStretch();

    // Never shown; kept so the dialog holds every control it is known by.
    QGroupBox* base = Group(this, "GroupBox2", QStringLiteral("Base Station Settings"));
    auto* bases = new QGridLayout(base);
    bases->addWidget(check(C::BusyLockoutCheckBox, "BusyLockoutCheckBox", base), 0, 0);
    bases->addWidget(check(C::BusyQueuingCheckBox, "BusyQueuingCheckBox", base), 0, 1);
    bases->addWidget(check(C::MarkedIdleCheckBox, "MarkedIdleCheckBox", base), 1, 0);
    bases->addWidget(check(C::CarrierUnmuteCheckBox, "CarrierUnmuteCheckBox", base), 1, 1);
    bases->addWidget(label("Busy Queue Timeout (ms):", base), 2, 0);
    bases->addWidget(edit(C::BusyTimeoutEdit, "BusyTimeoutEdit", base), 2, 1);
    bases->addWidget(label("System Hold Time (ms):", base), 3, 0);
    bases->addWidget(edit(C::HoldTimeEdit, "HoldTimeEdit", base), 3, 1);
    base->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = controls_.Add(C::OKButton, "OKButton", new QPushButton(this));
    auto* cancel = controls_.Add(C::cancelButton, "cancelButton", new QPushButton(this));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TMainChannelForm::OKButtonClick);
    connect(cancel, &QPushButton::clicked, this, &TMainChannelForm::cancelButtonClick);
}

void TMainChannelForm::ShowLogic() {
    controls_.ShowAll(logic_);
}

QString TMainChannelForm::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

void TMainChannelForm::showEvent(QShowEvent* event) {
    EditorForm::showEvent(event);
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    logic_.FormShow();
    refreshFromLogic();
}

bool TMainChannelForm::PlainKeyPasses(C edit, char key) const {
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
    EditorLineEdit* edit = id ? controls_.Edit(*id) : nullptr;
    if (!edit) return false;
    return TypeIntoEdit(logic_, *id, *edit, key,
                        [this, id](char k) { return PlainKeyPasses(*id, k); });
}

bool TMainChannelForm::FormKeyPress(QWidget* focused, char key) {
    // A focused button takes its own Enter, as on every desktop.
    if (key == kvr::kEnterKey && qobject_cast<QPushButton*>(focused)) return false;
    const kvr::KeyRouting routing = logic_.FormKeyPress(key);
    // Moving on first lets the transmit edit's exit rule run before its Enter rule.
    if (routing.focusNext) MoveFocusOn();
    bool consumed = routing.focusNext || !routing.passOn;
    if (routing.passOn && TypeInto(focused, key)) consumed = true;
    refreshFromLogic();
    return consumed;
}

void TMainChannelForm::TabTyped(QWidget* from) {
    if (from != controls_[C::TxFreqEdit]) return;
    logic_.TypeKey(C::TxFreqEdit, kvr::kTabKey);
    refreshFromLogic();
}

void TMainChannelForm::FocusLeft(QWidget* from) {
    if (from != controls_[C::TxFreqEdit]) return;
    logic_.TxFreqEditExit();
    refreshFromLogic();
}

void TMainChannelForm::OKButtonClick() {
    logic_.OKButtonClick();
    refreshFromLogic();
    if (logic_.Result() == kvr::ModalResult::OK) accept();
}

void TMainChannelForm::cancelButtonClick() {
    logic_.cancelButtonClick();
    refreshFromLogic();
    if (logic_.Result() == kvr::ModalResult::Cancel) QDialog::reject();
}

void TMainChannelForm::reject() {
    logic_.CloseBox();
    refreshFromLogic();
    if (logic_.Result() == kvr::ModalResult::Cancel) QDialog::reject();
}
