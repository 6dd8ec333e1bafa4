#include "editors/UserCheck.h"

#include "editors/EditNumber.h"
#include "editors/FieldRules.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

// The list's own text of a tone or code, "" when the list does not hold it.
std::string ListedCode(const std::string& code, bool isDcs) {
    const int index = CodeIndex(code, isDcs);
    return index < 0 ? "" : CodeText(index, isDcs);
}

// One direction's signalling as the editor stores it. An unknown receive type
// stays on the preselected CTCSS with no tone; an unknown transmit type is DCS.
struct Signalling {
    UserField type, code, invert, userDefined;
};

void StoreDcs(RepeaterUser& stored, const RepeaterUser& user, const Signalling& side,
              const std::string& noCode) {
    const std::string& code = user.Field(side.code);
    stored.SetField(side.type, Words::Dcs);
    // Any word but "NO" (including "") means a code of the operator's own.
    const bool own = user.Field(side.userDefined) != Words::No;
    stored.SetField(side.code,
                    own ? FullDcsCode(code) : (code.empty() ? noCode : ListedCode(code, true)));
    stored.SetField(side.userDefined, own ? Words::Yes : Words::No);
    stored.SetField(side.invert, user.Field(side.invert) == Words::Yes ? Words::Yes : Words::No);
}

void StoreCtcss(RepeaterUser& stored, const RepeaterUser& user, const Signalling& side) {
    const std::string& code = user.Field(side.code);
    stored.SetField(side.type, Words::Ctcss);
    stored.SetField(side.code, code.empty() ? "" : ListedCode(code, false));
    stored.SetField(side.invert, Words::NotApplicable);
    stored.SetField(side.userDefined, Words::No);
}

constexpr Signalling kReceive = {UserField::RxType, UserField::RxCode, UserField::RxInvert,
                                 UserField::RxUserDefined};
constexpr Signalling kTransmit = {UserField::TxType, UserField::TxCode, UserField::TxInvert,
                                  UserField::TxUserDefined};

}  // namespace

std::string MissingReceiveCode(const RepeaterUser& user) {
    if (!user.Field(UserField::RxCode).empty()) return "";
    if (user.Field(UserField::RxType) != Words::Dcs) return "Choose a receive tone for this user.";
    if (user.Field(UserField::RxUserDefined) == Words::No)
        return "Choose a receive DCS code for this user.";
    return "Enter a receive DCS code for this user.";
}

std::string TransmitCodeProblem(const RepeaterUser& user) {
    if (user.Field(UserField::TxType) != Words::Dcs) return "";
    const bool own = user.Field(UserField::TxUserDefined) != Words::No;
    if (!own) {
        // Nothing chosen: the list showed no code for one it does not hold.
        return user.Field(UserField::TxCode).empty() ? "Choose a transmit DCS code for this user."
                                                     : "";
    }
    return user.Field(UserField::TxCode).empty() ? "Enter a transmit DCS code for this user." : "";
}

UserCheck CheckUser(const RepeaterUser& user) {
    const FieldRow& holdTime = UserFieldRow(UserField::TxHoldTime);
    if (!BoundsFor(holdTime, "").Contains(EditNumber(user.Field(UserField::TxHoldTime))))
        return {UserField::TxHoldTime, BoundsMessage(holdTime, "")};
    if (std::string missing = MissingReceiveCode(user); !missing.empty())
        return {UserField::RxCode, std::move(missing)};
    if (std::string problem = TransmitCodeProblem(user); !problem.empty())
        return {UserField::TxCode, std::move(problem)};
    return {};
}

RepeaterUser UserAsEdited(const RepeaterUser& user) {
    RepeaterUser stored;
    stored.SetField(UserField::Slot, user.Field(UserField::Slot));
    stored.SetField(UserField::UserId,
                    AsShown(*UserFieldRule(UserField::UserId), user.Field(UserField::UserId)));
    // A choice keeps the one word that picks its other control; anything else
    // shows as the field's default.
    auto word = [&stored, &user](UserField field, const char* kept) {
        stored.SetField(field, user.Field(field) == kept ? kept : DefaultText(UserFieldRow(field)));
    };
    word(UserField::Active, Words::No);

    if (user.Field(UserField::RxType) == Words::Dcs)
        StoreDcs(stored, user, kReceive, "");
    else if (user.Field(UserField::RxType) == Words::Ctcss)
        StoreCtcss(stored, user, kReceive);
    else
        StoreCtcss(stored, RepeaterUser(), kReceive);

    const std::string& txType = user.Field(UserField::TxType);
    if (txType == Words::Csq || txType.empty()) {
        // The editor leaves TxUserDefined as it was for carrier only.
        stored.SetField(UserField::TxType, Words::Csq);
        stored.SetField(UserField::TxCode, "");
        stored.SetField(UserField::TxInvert, Words::NotApplicable);
    } else if (txType == Words::Ctcss) {
        StoreCtcss(stored, user, kTransmit);
    } else {
        // Choosing DCS selects the list's first code until one is loaded.
        StoreDcs(stored, user, kTransmit, DcsCodes[0]);
    }

    const std::string& courtesy = user.Field(UserField::Courtesy);
    const bool known = courtesy == Words::Courtesy500 || courtesy == Words::Courtesy1000 ||
                       courtesy == Words::Courtesy1500;
    stored.SetField(UserField::Courtesy,
                    known ? courtesy : DefaultText(UserFieldRow(UserField::Courtesy)));
    const std::string& holdTime = user.Field(UserField::TxHoldTime);
    stored.SetField(UserField::TxHoldTime,
                    holdTime.empty() ? DefaultText(UserFieldRow(UserField::TxHoldTime)) : holdTime);
    word(UserField::ToneInTail, Words::Yes);
    return stored;
}

}  // namespace kvr
