#pragma once
// The user editor's logic: one user slot's ID, status, receive and transmit
// signalling, courtesy tone, hold time and tone-in-tail, as values, with the
// reactions that tie them together and the OK sequence.
//
// Calling order (the caller): create, SetCaption, for a CTCSS channel
// HideReceiveDcs() or else ShowReceiveDcs(), then ChooseReceiveCtcss() as the
// preselection, LoadUser, show modally, GetUser after an OK result. The view
// hands each change to a setter or a choice and shows the values, and what
// Offered() allows, again after every call.

#include <functional>
#include <string>

#include "editors/EditorOperator.h"
#include "editors/EditorOutcome.h"
#include "editors/UserCheck.h"
#include "model/RepeaterUser.h"

namespace kvr {

enum class RxSignal { Ctcss, Dcs };
enum class TxSignal { Csq, Ctcss, Dcs };

// One direction's tone or code as the dialog shows it.
struct SignalChoice {
    int toneIndex = -1;  // entry of CtcssTones; -1: none
    int codeIndex = -1;  // entry of DcsCodes; -1: none
    bool inverted = false;
    bool ownCode = false;  // a DCS code of the operator's own, typed instead of chosen
    std::string ownCodeText;
};

// Which controls the operator can change as the values stand.
struct UserOffered {
    bool rxTone, rxCode, rxInverted, rxOwnChoice, rxOwnCode;
    bool txTone, txCode, txInverted, txOwnChoice, txOwnCode, toneInTail;
};

// The user as stored, or the refusal.
using UserOutcome = EditorOutcome<RepeaterUser, UserField>;

class UserEditor {
  public:
    explicit UserEditor(EditorOperator& op) : op_(op) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Hides (or shows again) the receive DCS choice.
    void HideReceiveDcs() { receiveDcsShown_ = false; }
    void ShowReceiveDcs() { receiveDcsShown_ = true; }
    bool ReceiveDcsShown() const { return receiveDcsShown_; }

    void LoadUser(RepeaterUser user);
    // The working user: Slot as loaded, the fields OK wrote, AirMinutes and
    // AirSeconds always "".
    RepeaterUser GetUser() const { return working_; }

    const std::string& UserId() const { return userId_; }
    void SetUserId(std::string id) { userId_ = std::move(id); }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    RxSignal Receive() const { return rxSignal_; }
    TxSignal Transmit() const { return txSignal_; }
    const SignalChoice& Rx() const { return rx_; }
    const SignalChoice& Tx() const { return tx_; }
    // List entries (-1: none); ignored while the list is not offered or out of range.
    void SetRxTone(int index);
    void SetRxCode(int index);
    void SetTxTone(int index);
    void SetTxCode(int index);
    void SetRxInverted(bool inverted) { rx_.inverted = inverted; }
    void SetTxInverted(bool inverted) { tx_.inverted = inverted; }
    void SetRxOwnCodeText(std::string code) { rx_.ownCodeText = std::move(code); }
    void SetTxOwnCodeText(std::string code) { tx_.ownCodeText = std::move(code); }
    // One of the courtesy words.
    const std::string& Courtesy() const { return courtesy_; }
    void SetCourtesy(std::string word) { courtesy_ = std::move(word); }
    const std::string& HoldTime() const { return holdTime_; }
    void SetHoldTime(std::string text) { holdTime_ = std::move(text); }
    bool ToneInTail() const { return toneInTail_; }
    void SetToneInTail(bool on) { toneInTail_ = on; }

    UserOffered Offered() const;

    // Each chooses a direction's signalling and then sets the values that
    // depend on it: CTCSS receive drops a code of the operator's own; carrier
    // only drops that and tone-in-tail; CTCSS transmit starts at the first
    // tone, DCS transmit at the first code.
    void ChooseReceiveCtcss();
    void ChooseReceiveDcs();
    void ChooseTransmitCarrierOnly();
    void ChooseTransmitCtcss();
    void ChooseTransmitDcs();
    // A DCS code of the operator's own instead of one of the list, or back.
    void UseReceiveOwnCode(bool own) { rx_.ownCode = own; }
    void UseTransmitOwnCode(bool own) { tx_.ownCode = own; }

    // A check of the user as OK would store it, against the channel it goes
    // into, run on OK after the editor's own; none by default.
    void SetChannelCheck(std::function<UserCheck(const RepeaterUser&)> check) {
        channelCheck_ = std::move(check);
    }

    // OK. Refuses, after the hold time, a receive side with no tone or code:
    // such a user would be stored as an empty slot, lost without a word; then
    // a transmit DCS code that would not be stored as shown (see CheckUser),
    // then what the channel check refuses. A code of the operator's own typed
    // without its leading zeros is stored with them.
    UserOutcome Finish();
    // Cancel, Escape or the close box: nothing is stored.
    void Cancel() { result_ = ModalResult::Cancel; }
    ModalResult Result() const { return result_; }

  private:
    void LoadReceive(const RepeaterUser& user);
    void LoadTransmit(const RepeaterUser& user);
    void StoreReceive();
    void StoreTransmit();

    EditorOperator& op_;
    RepeaterUser working_;
    bool receiveDcsShown_ = true;
    std::string userId_;
    bool active_ = true;
    RxSignal rxSignal_ = RxSignal::Ctcss;
    TxSignal txSignal_ = TxSignal::Ctcss;
    SignalChoice rx_;
    SignalChoice tx_;
    std::string courtesy_ = "500 Hz";
    std::string holdTime_;
    bool toneInTail_ = false;
    std::string caption_ = "New User";
    std::function<UserCheck(const RepeaterUser&)> channelCheck_;
    ModalResult result_ = ModalResult::None;
};

}  // namespace kvr
