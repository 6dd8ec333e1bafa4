/*
 * Builds the user editor window over kvr::UserEditor and keeps it in step with the logic. The
 * window has a user ID and status, receive and transmit signalling (tone lists, code lists,
 * inverted and own-code controls) and courtesy tone and hold-time options. BuildControls wires
 * each widget's operator signal through Change to one logic setter. For each section it also
 * stores a closure in shows_ that sets those widgets from the logic's values and from what it
 * offers. ShowLogic runs every closure. Change ignores signals raised while the window is
 * refreshing, so values shown from the logic never return to it as edits.
 */
#include "gui/UserEditorDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/EditorLineEdit.h"
#include "gui/WholeEntryList.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace {

namespace W = kvr::Words;

// What the narrow edits are sized for, in their own font.
constexpr const char* kNumberSample = "00000";
// The User ID edit is sized for this sample; the own-code and hold-time edits use kNumberSample.
constexpr const char* kLettersSample = "NNNNNNNN";

// Sets the state only when it differs, so a button already showing the logic's value emits no
// toggled signal.
void ShowChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) button->setChecked(checked);
}

// Compares after the Latin-1 conversion and leaves an edit alone when its text already matches.
void ShowText(EditorLineEdit* edit, const std::string& text) {
    const QString shown = Latin1Text(text);
    if (shown != edit->text()) edit->ShowText(shown);
}

}  // namespace

// The controls must exist before FinishControls runs, and the guide offer and Enter behaviour are
// set before that as well.
UserEditorDialog::UserEditorDialog(kvr::UserEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(362, 432)), logic_(logic) {
    BuildControls();
    OfferGuide(kvr::GuideSection::UserEditor);
    EnterMovesFocusOn();
    FinishControls();
}

// A refresh sets checks, indexes and text from code, and list and button signals fire for those
// too. Returning while Refreshing keeps such echoes out of the logic. After a real change the
// whole window is shown again, because one choice can hide, enable or check other controls.
void UserEditorDialog::Change(const std::function<void()>& change) {
    if (Refreshing()) return;
    change();
    refreshFromLogic();
}

void UserEditorDialog::BuildControls() {
    using kvr::UserField;
    auto& logic = logic_;
    // The edit takes its input rule from UserFieldRule(field), which is dereferenced, so the field
    // must have a rule. textEdited fires only for the operator's typing, not for ShowText.
    auto edit = [this](UserField field, const char* name, QWidget* parent, const char* sample,
                       std::function<void(std::string)> store) {
        auto* widget = Named(new EditorLineEdit(parent), name);
        widget->SetRule(*kvr::UserFieldRule(field));
        widget->SetWidthFor(QString::fromLatin1(sample));
        connect(widget, &QLineEdit::textEdited, this,
                [this, store](const QString& text) { Change([&] { store(Latin1String(text)); }); });
        return widget;
    };
    // A check box or radio button: `act` runs when it is checked (or, with
    // `both`, whenever it changes, with its new state).
    auto button = [this](QAbstractButton* widget, std::function<void(bool)> act, bool both) {
        // toggled fires on both check and uncheck. Radios pass both=false, so when checking one
        // radio unchecks another, the unchecked radio's false signal is dropped.
        connect(widget, &QAbstractButton::toggled, this, [this, act, both](bool checked) {
            if (checked || both) Change([&] { act(checked); });
        });
        return widget;
    };
    // The act ignores the state: a radio only reports being chosen.
    auto radio = [button](const char* name, const char* caption, QWidget* parent,
                          std::function<void()> act) {
        return button(
            Named(new QRadioButton(parent), name, caption), [act](bool) { act(); }, false);
    };
    // Checks pass both=true, so unchecking also reaches the logic, with false.
    auto check = [button](const char* name, const char* caption, QWidget* parent,
                          std::function<void(bool)> act) {
        return button(Named(new QCheckBox(parent), name, caption), std::move(act), true);
    };
    // isDcs picks the entries: kvr::DcsCodes for a code list, kvr::CtcssTones for a tone list.
    auto list = [this](const char* name, QWidget* parent, bool isDcs,
                       std::function<void(int)> select) {
        auto* widget = new WholeEntryList(parent);
        widget->setObjectName(QString::fromLatin1(name));
        // Filled before any change reaches the logic: the first entry added
        // becomes current.
        if (isDcs) {
            for (const char* code : kvr::DcsCodes) widget->addItem(QString::fromLatin1(code));
        } else {
            for (const char* tone : kvr::CtcssTones) widget->addItem(QString::fromLatin1(tone));
        }
        // No entry is current until the first show sets the logic's index. The fill and this reset
        // come before the connect, so neither reaches the logic.
        widget->setCurrentIndex(-1);
        // As wide as its longest entry in its own font.
        widget->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Fixed width, so the list keeps its content width instead of stretching with the grid.
        widget->setSizePolicy(QSizePolicy::Fixed, widget->sizePolicy().verticalPolicy());
        // currentIndexChanged also fires for setCurrentIndex from a show, which is one reason
        // Change checks Refreshing.
        connect(widget, &QComboBox::currentIndexChanged, this,
                [this, select](int index) { Change([&] { select(index); }); });
        return widget;
    };
    // A label, and the control it names for screen readers.
    auto label = [](const char* text, QWidget* parent, QWidget* control = nullptr) {
        auto* widget = new QLabel(QString::fromLatin1(text), parent);
        widget->setBuddy(control);
        return widget;
    };
    // Closures run in the order they are added here, section by section.
    auto shown = [this](std::function<void()> show) { shows_.push_back(std::move(show)); };

    auto* form = new QVBoxLayout(this);

    QGroupBox* nameGroup = Group(this, "NameGroupBox", QStringLiteral("User Information"));
    auto* names = new QHBoxLayout(nameGroup);
    EditorLineEdit* name = edit(UserField::UserId, "NameEdit", nameGroup, kLettersSample,
                                [&logic](std::string id) { logic.SetUserId(std::move(id)); });
    names->addWidget(label("User ID:", nameGroup, name));
    names->addWidget(name);
    names->addStretch();
    names->addWidget(label("Status:", nameGroup));
    QAbstractButton* active =
        radio("ActiveRadioButton", "Active", nameGroup, [&logic] { logic.SetActive(true); });
    QAbstractButton* inactive =
        radio("InactiveRadioButton", "Inactive", nameGroup, [&logic] { logic.SetActive(false); });
    names->addWidget(active);
    names->addWidget(inactive);
    form->addWidget(nameGroup);
    // Both radios are set from the one Active flag, so exactly one of them shows as checked.
    shown([this, name, active, inactive] {
        ShowText(name, logic_.UserId());
        ShowChecked(active, logic_.Active());
        ShowChecked(inactive, !logic_.Active());
    });

    QGroupBox* rxGroup = Group(this, "RxSignalingGroupBox", QStringLiteral("RX Signaling"));
    auto* rx = new QGridLayout(rxGroup);
    QAbstractButton* rxCtcss =
        radio("RxCTCSSRadioButton", "CTCSS", rxGroup, [&logic] { logic.ChooseReceiveCtcss(); });
    rx->addWidget(rxCtcss, 0, 0);
    QComboBox* rxTones =
        list("RxCTCSSComboBox", rxGroup, false, [&logic](int index) { logic.SetRxTone(index); });
    QLabel* rxToneLabel = Named(label("Tone (Hz)", rxGroup, rxTones), "RxToneLabel");
    rx->addWidget(rxToneLabel, 0, 1);
    rx->addWidget(rxTones, 0, 2);
    QAbstractButton* rxDcs =
        radio("RxDCSRadioButton", "DCS", rxGroup, [&logic] { logic.ChooseReceiveDcs(); });
    rx->addWidget(rxDcs, 1, 0);
    QComboBox* rxCodes =
        list("RxDCSComboBox", rxGroup, true, [&logic](int index) { logic.SetRxCode(index); });
    QLabel* rxCodeLabel = Named(label("Code", rxGroup, rxCodes), "RxCodeLabel");
    rx->addWidget(rxCodeLabel, 1, 1);
    rx->addWidget(rxCodes, 1, 2);
    QAbstractButton* rxInverted = check("RxInvertedCheckBox", "Inverted", rxGroup,
                                        [&logic](bool on) { logic.SetRxInverted(on); });
    rx->addWidget(rxInverted, 1, 3);
    QAbstractButton* rxOwn = check("RxOwnCodeCheckBox", "User Defined RX DCS", rxGroup,
                                   [&logic](bool own) { logic.UseReceiveOwnCode(own); });
    rx->addWidget(rxOwn, 2, 0, 1, 2);
    auto* rxCode = new QHBoxLayout;
    EditorLineEdit* rxUserCode =
        edit(UserField::RxCode, "RxOwnCodeEdit", rxGroup, kNumberSample,
             [&logic](std::string code) { logic.SetRxOwnCodeText(std::move(code)); });
    QLabel* rxUserCodeLabel = Named(label("Code", rxGroup, rxUserCode), "RxOwnCodeLabel");
    rxCode->addWidget(rxUserCodeLabel);
    rxCode->addWidget(rxUserCode);
    rxCode->addStretch();
    rx->addLayout(rxCode, 2, 2, 1, 2);
    rx->setColumnStretch(3, 1);
    form->addWidget(rxGroup);
    // Captures this and the widget pointers by value; the widgets belong to this dialog and live
    // as long as it does.
    shown([=] {
        const kvr::UserOffered offered = logic_.Offered();
        const kvr::SignalChoice& side = logic_.Rx();
        const bool dcsShown = logic_.ReceiveDcsShown();
        ShowChecked(rxCtcss, logic_.Receive() == kvr::RxSignal::Ctcss);
        ShowChecked(rxDcs, logic_.Receive() == kvr::RxSignal::Dcs);
        // isHidden() equal to dcsShown means the widget's visibility is wrong. For example,
        // dcsShown false with a visible widget gives false == false, so it is hidden.
        for (QWidget* widget :
             {static_cast<QWidget*>(rxDcs), static_cast<QWidget*>(rxCodes),
              static_cast<QWidget*>(rxInverted), static_cast<QWidget*>(rxCodeLabel)})
            if (widget->isHidden() == dcsShown) widget->setVisible(dcsShown);
        rxToneLabel->setEnabled(offered.rxTone);
        rxTones->setEnabled(offered.rxTone);
        if (rxTones->currentIndex() != side.toneIndex) rxTones->setCurrentIndex(side.toneIndex);
        // The code list is usable only when the own-code choice is offered and no own code is
        // chosen. With ownCode true it is disabled, and the own-code edit follows
        // offered.rxOwnCode.
        rxCodeLabel->setEnabled(offered.rxOwnChoice && !side.ownCode);
        rxCodes->setEnabled(offered.rxOwnChoice && !side.ownCode);
        if (rxCodes->currentIndex() != side.codeIndex) rxCodes->setCurrentIndex(side.codeIndex);
        rxInverted->setEnabled(offered.rxOwnChoice);
        ShowChecked(rxInverted, side.inverted);
        rxOwn->setEnabled(offered.rxOwnChoice);
        ShowChecked(rxOwn, side.ownCode);
        rxUserCodeLabel->setEnabled(offered.rxOwnCode);
        rxUserCode->setEnabled(offered.rxOwnCode);
        ShowText(rxUserCode, side.ownCodeText);
    });

    QGroupBox* txGroup = Group(this, "TxSignalingGroupBox", QStringLiteral("TX Signaling"));
    auto* tx = new QGridLayout(txGroup);
    QAbstractButton* txCsq = radio("TxCSQRadioButton", "Carrier Only (CSQ)", txGroup,
                                   [&logic] { logic.ChooseTransmitCarrierOnly(); });
    tx->addWidget(txCsq, 0, 0, 1, 3);
    QAbstractButton* txCtcss =
        radio("TxCTCSSRadioButton", "CTCSS", txGroup, [&logic] { logic.ChooseTransmitCtcss(); });
    tx->addWidget(txCtcss, 1, 0);
    QComboBox* txTones =
        list("TxCTCSSComboBox", txGroup, false, [&logic](int index) { logic.SetTxTone(index); });
    // No label of its own: named as the receive side's tone list.
    txTones->setAccessibleName(QStringLiteral("Tone (Hz)"));
    tx->addWidget(txTones, 1, 2);
    QAbstractButton* txDcs =
        radio("TxDCSRadioButton", "DCS", txGroup, [&logic] { logic.ChooseTransmitDcs(); });
    tx->addWidget(txDcs, 2, 0);
    QComboBox* txCodes =
        list("TxDCSComboBox", txGroup, true, [&logic](int index) { logic.SetTxCode(index); });
    QLabel* txCodeLabel = Named(label("Code", txGroup, txCodes), "TxCodeLabel");
    tx->addWidget(txCodeLabel, 2, 1);
    tx->addWidget(txCodes, 2, 2);
    QAbstractButton* txInverted = check("TxInvertedCheckBox", "Inverted", txGroup,
                                        [&logic](bool on) { logic.SetTxInverted(on); });
    tx->addWidget(txInverted, 2, 3);
    QAbstractButton* txOwn = check("TxOwnCodeCheckBox", "User Defined TX DCS", txGroup,
                                   [&logic](bool own) { logic.UseTransmitOwnCode(own); });
    tx->addWidget(txOwn, 3, 0, 1, 2);
    auto* txCode = new QHBoxLayout;
    EditorLineEdit* txUserCode =
        edit(UserField::TxCode, "TxOwnCodeEdit", txGroup, kNumberSample,
             [&logic](std::string code) { logic.SetTxOwnCodeText(std::move(code)); });
    QLabel* txUserCodeLabel = Named(label("Code", txGroup, txUserCode), "TxOwnCodeLabel");
    txCode->addWidget(txUserCodeLabel);
    txCode->addWidget(txUserCode);
    txCode->addStretch();
    tx->addLayout(txCode, 3, 2, 1, 2);
    tx->setColumnStretch(3, 1);
    form->addWidget(txGroup);
    shown([=] {
        const kvr::UserOffered offered = logic_.Offered();
        const kvr::SignalChoice& side = logic_.Tx();
        ShowChecked(txCsq, logic_.Transmit() == kvr::TxSignal::Csq);
        ShowChecked(txCtcss, logic_.Transmit() == kvr::TxSignal::Ctcss);
        ShowChecked(txDcs, logic_.Transmit() == kvr::TxSignal::Dcs);
        txTones->setEnabled(offered.txTone);
        if (txTones->currentIndex() != side.toneIndex) txTones->setCurrentIndex(side.toneIndex);
        txCodeLabel->setEnabled(offered.txCode);
        txCodes->setEnabled(offered.txCode);
        if (txCodes->currentIndex() != side.codeIndex) txCodes->setCurrentIndex(side.codeIndex);
        txInverted->setEnabled(offered.txInverted);
        ShowChecked(txInverted, side.inverted);
        txOwn->setEnabled(offered.txOwnChoice);
        ShowChecked(txOwn, side.ownCode);
        txUserCodeLabel->setEnabled(offered.txOwnCode);
        txUserCode->setEnabled(offered.txOwnCode);
        ShowText(txUserCode, side.ownCodeText);
    });

    QGroupBox* options = Group(this, "TransmitOptionsGroupBox", QStringLiteral("Transmit Options"));
    auto* opt = new QGridLayout(options);
    opt->addWidget(label("Courtesy Tone:", options), 0, 0, 1, 4);
    // Each column's word is both what SetCourtesy receives and what Courtesy() is compared with to
    // check the button.
    const struct {
        const char* name;
        const char* caption;
        const char* word;
    } tones[] = {{"CourtesyNoneRadioButton", "None", W::CourtesyNone},
                 {"Courtesy500RadioButton", "500 Hz", W::Courtesy500},
                 {"Courtesy1000RadioButton", "1000 Hz", W::Courtesy1000},
                 {"Courtesy1500RadioButton", "1500 Hz", W::Courtesy1500}};
    std::vector<QAbstractButton*> courtesy;
    for (int column = 0; column < 4; ++column) {
        const auto& tone = tones[column];
        // Copied into a std::string so each closure holds its own value, and the comparison is by
        // content.
        const std::string word = tone.word;
        QAbstractButton* widget =
            radio(tone.name, tone.caption, options, [&logic, word] { logic.SetCourtesy(word); });
        opt->addWidget(widget, 1, column);
        courtesy.push_back(widget);
        // One show per courtesy button; the button checks when the logic's courtesy word equals
        // its own.
        shown([this, widget, word] { ShowChecked(widget, logic_.Courtesy() == word); });
    }
    auto* hold = new QHBoxLayout;
    EditorLineEdit* holdTime =
        edit(UserField::TxHoldTime, "TxHoldTimeEdit", options, kNumberSample,
             [&logic](std::string text) { logic.SetHoldTime(std::move(text)); });
    // The tool tip is the field hint for the hold-time row of the user field table.
    holdTime->setToolTip(Latin1Text(kvr::FieldHint(kvr::UserFieldRow(UserField::TxHoldTime), "")));
    hold->addWidget(label("TX Hold Time (ms):", options, holdTime));
    hold->addWidget(holdTime);
    hold->addStretch();
    QAbstractButton* toneInTail = check("ToneInTailCheckBox", "Include Tone-in-Tail", options,
                                        [&logic](bool on) { logic.SetToneInTail(on); });
    hold->addWidget(toneInTail);
    opt->addLayout(hold, 2, 0, 1, 4);
    form->addWidget(options);
    // Keeps the groups at the top when the window is taller than they need.
    form->addStretch();
    shown([this, holdTime, toneInTail] {
        ShowText(holdTime, logic_.HoldTime());
        toneInTail->setEnabled(logic_.Offered().toneInTail);
        ShowChecked(toneInTail, logic_.ToneInTail());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOKAndCancel(*buttons);
    form->addLayout(buttons);

    // The groups are made after every button exists. Each group is exclusive, so checking one
    // member unchecks the others and the operator cannot uncheck the checked one.
    for (const auto& members : {std::vector<QAbstractButton*>{active, inactive},
                                std::vector<QAbstractButton*>{rxCtcss, rxDcs},
                                std::vector<QAbstractButton*>{txCsq, txCtcss, txDcs}, courtesy}) {
        auto* group = new QButtonGroup(this);
        for (QAbstractButton* member : members) group->addButton(member);
    }
}

// Runs every show closure in the order it was added, setting each section from the logic's present
// state.
void UserEditorDialog::ShowLogic() {
    for (const auto& show : shows_) show();
}

// The logic's caption is read as Latin-1 for the title bar.
QString UserEditorDialog::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}
