#include "editors/ImportRowChecks.h"

#include <cctype>
#include <optional>

#include "editors/ChannelCheck.h"
#include "editors/ChannelSpacing.h"
#include "editors/EditNumber.h"
#include "editors/FieldRules.h"
#include "editors/FrequencyRules.h"
#include "editors/UserCheck.h"
#include "image/FreqBand.h"
#include "image/UserRecord.h"
#include "model/FieldTable.h"
#include "model/NumberWords.h"
#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// The fixed form the frequency edits keep: all their digits and the point.
bool IsFrequencyForm(const std::string& text, const FieldRule& rule) {
    if (text.size() != static_cast<std::size_t>(rule.maxLength) || rule.point < 0 ||
        text[static_cast<std::size_t>(rule.point)] != '.')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<int>(i) != rule.point && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// A whole number within the bounds of the field's row, or the empty text; the
// image keeps the airtime counters in 16 and 8 bits. Neither counter is
// written in more digits than the larger one has.
bool IsCounter(const std::string& text, UserField field) {
    if (text.empty()) return true;
    const std::size_t longest =
        std::to_string(BoundsFor(UserFieldRow(UserField::AirMinutes), "").highest).size();
    if (text.size() > longest || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return BoundsFor(UserFieldRow(field), "").Contains(EditNumber(text));
}

std::string ChoiceMessage(UserField field, const RepeaterUser& wanted) {
    const std::string& value = wanted.Field(field);
    switch (field) {
        case UserField::Active:
            return "Active is YES or NO.";
        case UserField::RxType:
            return "Rx Type is CTCSS or DCS.";
        case UserField::RxCode:
        case UserField::TxCode: {
            const UserField type =
                field == UserField::RxCode ? UserField::RxType : UserField::TxType;
            if (field == UserField::TxCode && wanted.Field(type) == Words::Csq)
                return "With CSQ the transmit Tone/Code is empty.";
            if (wanted.Field(type) != Words::Dcs)
                return "\"" + value + "\" is not a CTCSS tone of the list.";
            if (value.empty()) return "With DCS the Tone/Code holds a code, such as 023.";
            return "\"" + value + "\" is not a DCS code of the list.";
        }
        case UserField::RxInvert:
            return "Invert is N/A with a CTCSS tone, YES or NO with a DCS code.";
        case UserField::TxType:
            return "Tx Type is CSQ, CTCSS or DCS.";
        case UserField::TxInvert:
            return "Invert is N/A with CSQ or a CTCSS tone, YES or NO with a DCS code.";
        case UserField::Courtesy:
            return "Courtesy is NONE, 500 Hz, 1000 Hz or 1500 Hz.";
        case UserField::ToneInTail:
            return "TT is YES or NO.";
        default:
            return "The user editor cannot store \"" + value + "\" here.";
    }
}

// The user-defined flag the editor gets for a DCS code: the prepared one while
// the code is the channel's own (its listing shows the marker of a decoded
// record for it too), else "YES" for three octal digits the list does not
// hold. Anything else is no code of the list, refused as such.
std::string OwnCodeFlag(const RepeaterUser& prepared, UserField flag, UserField code,
                        const std::string& wantedCode) {
    if (prepared.Field(flag) == Words::Yes &&
        (prepared.Field(code) == wantedCode || wantedCode == kUserDefinedDcsMarker))
        return Words::Yes;
    const FieldRule rule = *UserFieldRule(code);
    const bool octal =
        wantedCode.size() == static_cast<std::size_t>(rule.maxLength) && Fits(rule, wantedCode);
    return octal && CodeIndex(wantedCode, true) < 0 ? Words::Yes : Words::No;
}

// One direction's DCS code and flag as the editor gets them: a code without
// its leading zeros is that code, the marker the channel's own code.
void TakeDcsCode(RepeaterUser& wanted, const RepeaterUser& prepared, UserField flag,
                 UserField code) {
    const std::string full = FullDcsCode(wanted.Field(code));
    wanted.SetField(flag, OwnCodeFlag(prepared, flag, code, full));
    const bool channelsOwn = wanted.Field(flag) == Words::Yes && full == kUserDefinedDcsMarker;
    wanted.SetField(code, channelsOwn ? prepared.Field(code) : full);
}

}  // namespace

ChannelRowCheck CheckChannelRow(const RepeaterChannel& start, const ListedRow& row,
                                const std::string& model) {
    const std::vector<std::string>& titles = ChannelColumnTitles();
    ChannelRowCheck check;
    auto refuse = [&](ChannelField field, std::string message) {
        // A field the listing has no column for (a pasted channel carries them
        // all) is a problem of the whole line, its message naming the field.
        const auto column = static_cast<std::size_t>(field);
        if (column >= titles.size()) {
            check.problems.push_back({row.line, 0, "", std::move(message)});
            return;
        }
        check.problems.push_back(
            {row.line, static_cast<int>(column) + 1, titles[column], std::move(message)});
    };
    auto cell = [&row](ChannelField field) -> const std::string& {
        return row.cells.at(static_cast<std::size_t>(field));
    };

    RepeaterChannel candidate = start;
    for (std::size_t column = 0; column < titles.size(); ++column)
        candidate.SetField(static_cast<int>(column), row.cells.at(column));

    for (const Direction direction : {Direction::Receive, Direction::Transmit}) {
        const ChannelField field =
            direction == Direction::Receive ? ChannelField::RxFreq : ChannelField::TxFreq;
        const std::string& text = cell(field);
        const FieldRule rule = *ChannelFieldRule(field);
        if (!IsFrequencyForm(text, rule)) {
            const auto decimals = static_cast<unsigned>(rule.maxLength - rule.point - 1);
            refuse(field, titles[static_cast<std::size_t>(field)] + " takes a frequency as " +
                              NumberWord(static_cast<unsigned>(rule.point)) +
                              " digits, a point and " + NumberWord(decimals) +
                              " digits, such as 146.520000.");
            continue;
        }
        const FrequencyVerdict verdict = CheckFrequency(model, text, direction);
        if (verdict.kind == FrequencyVerdict::Kind::OutOfRange) refuse(field, verdict.message);
        // Import asks nothing: the frequency the editor would offer is named instead.
        if (verdict.kind == FrequencyVerdict::Kind::Splinter)
            refuse(field, SplinterRefusal(text, verdict.splinterText));
    }
    const std::string& spacing = cell(ChannelField::Spacing);
    if (spacing != Words::Spacing125 && spacing != Words::Spacing250)
        refuse(ChannelField::Spacing, "Spacing is 12.5 kHz or 25.0 kHz.");

    // The remote code edit only overtypes the code it shows: it cannot be emptied.
    const std::string& remote = cell(ChannelField::RemoteCode);
    const FieldRule remoteRule = *ChannelFieldRule(ChannelField::RemoteCode);
    if (remote.empty()) {
        refuse(ChannelField::RemoteCode,
               "Remote takes a code of up to " +
                   NumberWord(static_cast<unsigned>(remoteRule.maxLength)) + " digits.");
    } else if (std::string problem = EntryProblem(remoteRule, "Remote", remote); !problem.empty()) {
        refuse(ChannelField::RemoteCode, std::move(problem));
    }
    for (const ChannelField typed :
         {ChannelField::Name, ChannelField::BroadcastId, ChannelField::TxPower,
          ChannelField::MorseRate, ChannelField::BroadcastInterval}) {
        const std::string& title = titles[static_cast<std::size_t>(typed)];
        if (std::string problem = EntryProblem(*ChannelFieldRule(typed), title, cell(typed));
            !problem.empty())
            refuse(typed, std::move(problem));
    }
    if (!check.problems.empty()) return check;

    // The dialog opens with the spacing stored before; when the line wants the
    // other one, the operator leaves the transmit edit (its rule may enable
    // 25.0 kHz) and picks it.
    const std::int32_t txHz = FreqTextToHz(cell(ChannelField::TxFreq));
    SpacingChoice shown =
        ApplySpacingRules(model, txHz, SpacingTrigger::Opening,
                          {true, start.Field(ChannelField::Spacing) == Words::Spacing250});
    const bool wants250 = spacing == Words::Spacing250;
    if (wants250 != shown.khz250Selected) {
        shown = ApplySpacingRules(model, txHz, SpacingTrigger::Leaving, shown);
        if (!wants250 || shown.khz250Enabled) shown.khz250Selected = wants250;
        if (wants250 != shown.khz250Selected) {
            refuse(ChannelField::Spacing, "The channel editor does not offer " + spacing +
                                              " at the transmit frequency " +
                                              cell(ChannelField::TxFreq) + ".");
            return check;
        }
    }
    const RepeaterChannel edited = ChannelAsEdited(candidate, model);
    if (const ChannelCheck refusal = CheckChannel(edited, model); !refusal.Passed()) {
        refuse(refusal.field, refusal.message);
        return check;
    }
    check.channel = edited;
    for (std::size_t column = 0; column < titles.size(); ++column) {
        const std::string& stored = check.channel.Field(static_cast<int>(column));
        const std::string& wanted = row.cells[column];
        const std::optional<FieldRule> rule = ChannelFieldRule(static_cast<ChannelField>(column));
        if (stored != (rule ? AsShown(*rule, wanted) : wanted))
            refuse(static_cast<ChannelField>(column),
                   "The channel editor stores \"" + stored + "\" here, not \"" + wanted + "\".");
    }
    return check;
}

UserRowCheck CheckUserRow(const RepeaterUser& prepared, const ListedRow& row,
                          bool receiveDcsOffered) {
    const std::vector<std::string>& titles = UserColumnTitles();
    UserRowCheck check;
    auto refuse = [&](UserField field, std::string message) {
        const auto column = static_cast<std::size_t>(field);
        if (column >= titles.size()) {
            check.problems.push_back({row.line, 0, "", std::move(message)});
            return;
        }
        check.problems.push_back(
            {row.line, static_cast<int>(column) + 1, titles[column], std::move(message)});
    };

    RepeaterUser wanted = prepared;
    for (std::size_t column = 0; column < titles.size(); ++column)
        wanted.SetField(static_cast<int>(column), row.cells.at(column));
    // A file pads a user ID with spaces to eight characters; they were never typed.
    wanted.SetField(UserField::UserId, WithoutPadding(wanted.Field(UserField::UserId)));
    const bool rxDcs = wanted.Field(UserField::RxType) == Words::Dcs;
    const bool txDcs = wanted.Field(UserField::TxType) == Words::Dcs;
    if (rxDcs) TakeDcsCode(wanted, prepared, UserField::RxUserDefined, UserField::RxCode);
    if (txDcs) TakeDcsCode(wanted, prepared, UserField::TxUserDefined, UserField::TxCode);

    // Without a receive tone or code the slot would read as empty: refused in
    // the user editor's words.
    if (wanted.IsEmpty()) refuse(UserField::RxCode, MissingReceiveCode(wanted));
    if (rxDcs && !receiveDcsOffered)
        refuse(UserField::RxType,
               "The user editor does not offer DCS receive here: the channel decodes CTCSS.");
    for (const UserField counter : {UserField::AirMinutes, UserField::AirSeconds}) {
        if (!IsCounter(wanted.Field(counter), counter))
            refuse(counter, BoundsMessage(UserFieldRow(counter), ""));
    }

    const struct {
        UserField field;
        bool used;
    } typedEdits[] = {
        {UserField::UserId, true},
        {UserField::TxHoldTime, true},
        {UserField::RxCode, rxDcs && wanted.Field(UserField::RxUserDefined) == Words::Yes},
        {UserField::TxCode, txDcs && wanted.Field(UserField::TxUserDefined) == Words::Yes},
    };
    for (const auto& typed : typedEdits) {
        if (!typed.used) continue;
        const bool ownCode = typed.field == UserField::RxCode || typed.field == UserField::TxCode;
        const std::string title =
            ownCode ? "a DCS code of your own" : titles[static_cast<std::size_t>(typed.field)];
        if (std::string problem =
                EntryProblem(*UserFieldRule(typed.field), title, wanted.Field(typed.field));
            !problem.empty())
            refuse(typed.field, std::move(problem));
    }
    if (!check.problems.empty()) return check;

    check.user = UserAsEdited(wanted);
    if (const UserCheck refusal = CheckUser(check.user); !refusal.Passed()) {
        // A tone or code the lists do not hold reaches the editor as no code.
        const bool codeField =
            refusal.field == UserField::RxCode || refusal.field == UserField::TxCode;
        if (codeField && !wanted.Field(refusal.field).empty() &&
            check.user.Field(refusal.field) != wanted.Field(refusal.field)) {
            refuse(refusal.field, ChoiceMessage(refusal.field, wanted));
        } else {
            refuse(refusal.field, refusal.message);
        }
        return check;
    }
    for (int field = static_cast<int>(UserField::UserId);
         field <= static_cast<int>(UserField::ToneInTail); ++field) {
        const std::string& stored = check.user.Field(field);
        const std::string& typed = wanted.Field(field);
        const std::optional<FieldRule> rule = UserFieldRule(static_cast<UserField>(field));
        if (stored != (rule ? AsShown(*rule, typed) : typed))
            refuse(static_cast<UserField>(field),
                   ChoiceMessage(static_cast<UserField>(field), wanted));
    }
    check.user.SetField(UserField::AirMinutes, wanted.Field(UserField::AirMinutes));
    check.user.SetField(UserField::AirSeconds, wanted.Field(UserField::AirSeconds));
    return check;
}

}  // namespace kvr
