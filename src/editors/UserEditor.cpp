/*
 * Holds the user dialog's state in separate members, with rx_ and tx_ keeping a list index, an
 * own-code flag and its text, and inversion for each direction. LoadUser spreads a record over
 * these members, and the Choose methods switch signalling and reset what the new choice needs.
 * Offered decides which setters take effect. Finish writes the members back into working_, runs
 * CheckUser and then the optional channel check, and returns the stored user or the first refusal.
 */
#include "editors/UserEditor.h"

#include "editors/FieldRules.h"
#include "editors/UserCheck.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// An entry of a list of `count`, or -1 for none.
bool IsEntry(int index, std::size_t count) {
    // Index -1 is admitted as the empty choice: for a list of 3, indexes -1 to 2 pass, while 3 and
    // -2 fail.
    return index >= -1 && index < static_cast<int>(count);
}

// A negative index yields the empty text, which MissingReceiveCode and TransmitCodeProblem read as
// nothing chosen.
std::string EntryText(int index, bool isDcs) {
    return index < 0 ? "" : CodeText(index, isDcs);
}

}  // namespace

// Each flag says whether a control is shown; the list setters consult it, so a value sent to a
// hidden control is dropped.
UserOffered UserEditor::Offered() const {
    const bool rxDcs = rxSignal_ == RxSignal::Dcs;
    const bool txDcs = txSignal_ == TxSignal::Dcs;
    UserOffered offered{};
    offered.rxTone = rxSignal_ == RxSignal::Ctcss;
    // With receive DCS not shown, neither the code list nor the inversion box is offered, yet the
    // own-code choice still is.
    offered.rxCode = rxDcs && !rx_.ownCode && receiveDcsShown_;
    offered.rxInverted = rxDcs && receiveDcsShown_;
    offered.rxOwnChoice = rxDcs;
    offered.rxOwnCode = rxDcs && rx_.ownCode;
    offered.txTone = txSignal_ == TxSignal::Ctcss;
    offered.txCode = txDcs && !tx_.ownCode;
    offered.txInverted = txDcs;
    offered.txOwnChoice = txDcs;
    offered.txOwnCode = txDcs && tx_.ownCode;
    offered.toneInTail = txSignal_ != TxSignal::Csq;
    return offered;
}

// For example, SetRxTone(4) while receive is DCS changes nothing, because rxTone is offered only
// for CTCSS.
void UserEditor::SetRxTone(int index) {
    if (Offered().rxTone && IsEntry(index, CtcssTones.size())) rx_.toneIndex = index;
}
void UserEditor::SetRxCode(int index) {
    if (Offered().rxCode && IsEntry(index, DcsCodes.size())) rx_.codeIndex = index;
}
void UserEditor::SetTxTone(int index) {
    if (Offered().txTone && IsEntry(index, CtcssTones.size())) tx_.toneIndex = index;
}
void UserEditor::SetTxCode(int index) {
    if (Offered().txCode && IsEntry(index, DcsCodes.size())) tx_.codeIndex = index;
}

// The tone and code indexes survive, so switching back to DCS restores the earlier list code,
// though not an own code.
void UserEditor::ChooseReceiveCtcss() {
    rxSignal_ = RxSignal::Ctcss;
    rx_.ownCode = false;
    rx_.ownCodeText.clear();
}

void UserEditor::ChooseReceiveDcs() {
    rxSignal_ = RxSignal::Dcs;
}

// Carrier only has no tone to send in the tail, so that flag is cleared; the indexes remain.
void UserEditor::ChooseTransmitCarrierOnly() {
    txSignal_ = TxSignal::Csq;
    toneInTail_ = false;
    tx_.ownCode = false;
    tx_.ownCodeText.clear();
}

void UserEditor::ChooseTransmitCtcss() {
    txSignal_ = TxSignal::Ctcss;
    tx_.toneIndex = 0;
    tx_.codeIndex = -1;
    tx_.ownCode = false;
    tx_.ownCodeText.clear();
}

// Selects the first list code and clears the tone; ownCode and inverted are left as they were, and
// LoadTransmit sets them right after.
void UserEditor::ChooseTransmitDcs() {
    txSignal_ = TxSignal::Dcs;
    tx_.toneIndex = -1;
    tx_.codeIndex = 0;
}

// Only the slot goes straight into working_; the other fields stay in members until Finish writes
// them back.
void UserEditor::LoadUser(RepeaterUser user) {
    working_.SetField(UserField::Slot, user.Field(UserField::Slot));
    userId_ = AsShown(*UserFieldRule(UserField::UserId), user.Field(UserField::UserId));
    LoadReceive(user);
    LoadTransmit(user);
    const std::string& courtesy = user.Field(UserField::Courtesy);
    const bool known = courtesy == Words::Courtesy500 || courtesy == Words::Courtesy1000 ||
                       courtesy == Words::Courtesy1500;
    courtesy_ = known ? courtesy : Words::CourtesyNone;
    const std::string& holdTime = user.Field(UserField::TxHoldTime);
    holdTime_ = holdTime.empty() ? DefaultText(UserFieldRow(UserField::TxHoldTime)) : holdTime;
    toneInTail_ = user.Field(UserField::ToneInTail) == Words::Yes;
    // Any word but NO, the empty text included, loads as active.
    active_ = user.Field(UserField::Active) != Words::No;
}

void UserEditor::LoadReceive(const RepeaterUser& user) {
    const std::string& type = user.Field(UserField::RxType);
    const std::string& code = user.Field(UserField::RxCode);
    if (type == Words::Ctcss) {
        // CTCSS does not switch rxSignal_, and an empty code leaves the tone index as it was; a
        // tone the list lacks gets a negative index and is stored back as no tone.
        if (!code.empty()) rx_.toneIndex = CodeIndex(code, false);
        return;
    }
    if (type != Words::Dcs) return;
    ChooseReceiveDcs();
    // Any word but "NO" (including "") means a code of the operator's own.
    rx_.ownCode = user.Field(UserField::RxUserDefined) != Words::No;
    if (!rx_.ownCode) {
        if (!code.empty()) rx_.codeIndex = CodeIndex(code, true);
    } else {
        rx_.codeIndex = -1;
        rx_.ownCodeText = code;
    }
    rx_.inverted = user.Field(UserField::RxInvert) == Words::Yes;
}

void UserEditor::LoadTransmit(const RepeaterUser& user) {
    const std::string& type = user.Field(UserField::TxType);
    const std::string& code = user.Field(UserField::TxCode);
    // An empty type loads as carrier only, and every type other than CSQ and CTCSS falls through
    // to DCS.
    if (type == Words::Csq || type.empty()) return ChooseTransmitCarrierOnly();
    if (type == Words::Ctcss) {
        if (!code.empty()) tx_.toneIndex = CodeIndex(code, false);
        return;
    }
    ChooseTransmitDcs();
    tx_.ownCode = user.Field(UserField::TxUserDefined) != Words::No;
    if (!tx_.ownCode) {
        if (!code.empty()) tx_.codeIndex = CodeIndex(code, true);
    } else {
        tx_.codeIndex = -1;
        tx_.ownCodeText = code;
    }
    tx_.inverted = user.Field(UserField::TxInvert) == Words::Yes;
}

void UserEditor::StoreReceive() {
    auto set = [this](UserField f, std::string text) { working_.SetField(f, std::move(text)); };
    // A tone index of -1 stores an empty RxCode, which CheckUser then refuses as a missing receive
    // tone.
    if (rxSignal_ == RxSignal::Ctcss) {
        set(UserField::RxType, Words::Ctcss);
        set(UserField::RxCode, EntryText(rx_.toneIndex, false));
        set(UserField::RxInvert, Words::NotApplicable);
        set(UserField::RxUserDefined, Words::No);
        return;
    }
    set(UserField::RxType, Words::Dcs);
    // A code of the operator's own typed without its leading zeros is that code.
    set(UserField::RxCode,
        rx_.ownCode ? FullDcsCode(rx_.ownCodeText) : EntryText(rx_.codeIndex, true));
    set(UserField::RxUserDefined, rx_.ownCode ? Words::Yes : Words::No);
    set(UserField::RxInvert, rx_.inverted ? Words::Yes : Words::No);
}

void UserEditor::StoreTransmit() {
    auto set = [this](UserField f, std::string text) { working_.SetField(f, std::move(text)); };
    if (txSignal_ == TxSignal::Csq) {
        // TxUserDefined is not written for carrier only.
        set(UserField::TxType, Words::Csq);
        set(UserField::TxCode, "");
        set(UserField::TxInvert, Words::NotApplicable);
        return;
    }
    if (txSignal_ == TxSignal::Ctcss) {
        set(UserField::TxType, Words::Ctcss);
        set(UserField::TxCode, EntryText(tx_.toneIndex, false));
        set(UserField::TxInvert, Words::NotApplicable);
        set(UserField::TxUserDefined, Words::No);
        return;
    }
    set(UserField::TxType, Words::Dcs);
    set(UserField::TxCode,
        tx_.ownCode ? FullDcsCode(tx_.ownCodeText) : EntryText(tx_.codeIndex, true));
    set(UserField::TxUserDefined, tx_.ownCode ? Words::Yes : Words::No);
    set(UserField::TxInvert, tx_.inverted ? Words::Yes : Words::No);
}

UserOutcome UserEditor::Finish() {
    const auto refuse = [this](const UserCheck& check) {
        ShowWarning(op_, check.message);
        return UserOutcome::Refused(check.field, check.message);
    };
    // Every field CheckUser reads is written before it runs. ToneInTail and Active follow only
    // after it passes, so a refused OK leaves them in working_ as they were.
    working_.SetField(UserField::UserId, userId_);
    StoreReceive();
    StoreTransmit();
    working_.SetField(UserField::Courtesy, courtesy_);
    working_.SetField(UserField::TxHoldTime, holdTime_);
    if (const UserCheck check = CheckUser(working_); !check.Passed()) return refuse(check);
    working_.SetField(UserField::ToneInTail, toneInTail_ ? Words::Yes : Words::No);
    working_.SetField(UserField::Active, active_ ? Words::Yes : Words::No);
    // The channel's check runs last, on the complete record including ToneInTail and Active; with
    // none set, CheckUser alone decides.
    if (channelCheck_) {
        if (const UserCheck check = channelCheck_(working_); !check.Passed()) return refuse(check);
    }
    result_ = ModalResult::OK;
    return UserOutcome::Stored(working_);
}

}  // namespace kvr
