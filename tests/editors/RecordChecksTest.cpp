/*
 * Checks the record rules that the channel and user editors share with import and paste.
 * CheckChannel must report only the first refused field, in a fixed order, with its kind, message
 * and any offered value. ChannelAsEdited and UserAsEdited must equal what the editors store on OK.
 * CheckUser, EntryProblem, CheckUserRow and CheckChannelRow are each traced on hand-built records
 * or comma-split lines. Every channel case starts from GoodChannel and changes only what it is
 * about, so a failure points at that change.
 */
#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/ChannelCheck.h"
#include "editors/ChannelEditor.h"
#include "editors/FieldRules.h"
#include "editors/FrequencyRules.h"
#include "editors/ImportRowChecks.h"
#include "editors/UserCheck.h"
#include "editors/UserEditor.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

using F = ChannelField;
using U = UserField;
using Kind = ChannelCheck::Kind;

// A channel that passes CheckChannel for "KVR-B0", as the first case of the ordering test shows.
// Its 146.52 MHz frequencies lie inside the 136 to 174 MHz band named in that test's messages. Its
// remote code is not the reserved 7319. Tests copy it and then change single fields.
RepeaterChannel GoodChannel() {
    RepeaterChannel channel;
    channel.SetField(F::Name, "HILL");
    channel.SetField(F::RxFreq, "146.520000");
    channel.SetField(F::TxFreq, "146.520000");
    channel.SetField(F::Spacing, Words::Spacing125);
    channel.SetField(F::TxPower, "100");
    channel.SetField(F::MorseRate, "20");
    channel.SetField(F::BroadcastInterval, "15");
    channel.SetField(F::RemoteCode, "4826");
    channel.SetField(F::TxTimeout, "240");
    channel.SetField(F::CourtesyDelay, "0");
    return channel;
}

// Apart from the first two passing cases, each case breaks the field it expects plus the next
// field in the check order. That proves the earlier field is named first. For example,
// BroadcastInterval "256" with MorseRate "9" must name BroadcastInterval. The next case then
// breaks MorseRate with RxFreq, and so on down the order.
TEST(CheckChannel, NamesTheFirstRefusedFieldInTheOrderOkChecks) {
    // Each case gives the field changes applied over GoodChannel, the expected kind and field, the
    // exact message, and the offered text. The offered text is filled only where the check
    // proposes a replacement value.
    const struct {
        std::vector<std::pair<F, const char*>> changes;
        Kind kind;
        F field;
        std::string message;
        std::string offered;
    } cases[] = {
        {{}, Kind::Passed, F::Name, "", ""},
        {{{F::Name, "ABCDEFGHIJKLMNO"}}, Kind::Passed, F::Name, "", ""},
        // A name the image would cut (held from elsewhere than the edit).
        {{{F::Name, "ABCDEFGHIJKLMNOP"}, {F::BroadcastInterval, "256"}},
         Kind::Warning,
         F::Name,
         "The channel name takes at most 15 characters.",
         ""},
        {{{F::BroadcastInterval, "256"}, {F::MorseRate, "9"}},
         Kind::Warning,
         F::BroadcastInterval,
         "The broadcast interval must be between 0 and 255 minutes.",
         ""},
        {{{F::MorseRate, "9"}, {F::RxFreq, "446.000000"}},
         Kind::Warning,
         F::MorseRate,
         "The morse code rate must be between 10 and 25 WPM.",
         ""},
        {{{F::RxFreq, "446.000000"}, {F::TxPower, "996"}},
         Kind::Warning,
         F::RxFreq,
         "The Rx and Tx frequencies must be between 136 and 174 MHz.",
         ""},
        {{{F::TxFreq, "146.521000"}, {F::TxPower, "996"}},
         Kind::Splinter,
         F::TxFreq,
         "The transmitter frequency that you have selected, 146.521000, is not a standard "
         "frequency (i.e. it is not evenly divisible 5 or 6.25 Hz).  The repeater can not match "
         "this exact frequency.  The closest splinter frequency possible is 146.520993.  Would "
         "you like to use that instead?",
         "146.520993"},
        {{{F::TxFreq, "14/.520000"}}, Kind::NotANumber, F::TxFreq, "", ""},
        {{{F::TxPower, "996"}, {F::TxTimeout, "1000"}},
         Kind::Warning,
         F::TxPower,
         "The RF Power Level must be between 0 and 995.",
         ""},
        {{{F::TxTimeout, "1000"}, {F::CourtesyDelay, "65536"}},
         Kind::Warning,
         F::TxTimeout,
         "The Tx Timeout must be between 0 and 999 seconds.",
         ""},
        {{{F::CourtesyDelay, "65536"}, {F::RemoteCode, "7319"}},
         Kind::Warning,
         F::CourtesyDelay,
         "The Courtesy Tone Delay must be between 0 and 65535 ms.",
         ""},
        {{{F::RemoteCode, "7319"}},
         Kind::Warning,
         F::RemoteCode,
         "The remote code '7319' is reserved for remote rebooting.  Please choose another "
         "remote access code.",
         ""},
    };
    for (const auto& c : cases) {
        // A fresh copy for every case, so changes from earlier cases never pile up.
        RepeaterChannel channel = GoodChannel();
        for (const auto& [field, text] : c.changes) channel.SetField(field, text);
        const ChannelCheck check = CheckChannel(channel, "KVR-B0");
        // The label is the first changed text, or "unchanged" for the baseline. It identifies
        // which case failed in the output.
        const std::string label = c.changes.empty() ? "unchanged" : c.changes.front().second;
        EXPECT_EQ(check.kind, c.kind) << label;
        // A passing check's field, message and offered value are not compared.
        if (c.kind == Kind::Passed) continue;
        EXPECT_EQ(check.field, c.field) << label;
        // The conversion's own words say why a text is not a number.
        if (c.kind != Kind::NotANumber) {
            EXPECT_EQ(check.message, c.message) << label;
        }
        // A NotANumber result must still carry some message, even though its wording is not
        // compared.
        EXPECT_FALSE(check.message.empty()) << label;
        // Only the splinter case offers a value. Tx 146.521000 cannot be matched exactly, so the
        // check offers the nearest possible 146.520993; every other kind must offer "".
        EXPECT_EQ(check.offered, c.offered) << label;
    }
}

// The power and timeout limits are the model's row's; a word that names no
// model is held to the limits every model has.
TEST(CheckChannel, RefusesPowerAndTimeoutPastTheModelsLimits) {
    // Only `highest` drives the test below: `highest` must pass and `highest + 1` must be refused
    // with `message`.
    struct Limit {
        std::uint32_t lowest;
        std::uint32_t highest;
        std::string message;
    };
    struct Case {
        std::string model;
        Limit power;
        Limit timeout;
    };
    // Takes the bounds and the message from the field table's row for the model, so the expected
    // limits follow the table and are not written out per model.
    auto modelLimit = [](ChannelField field, const std::string& model) {
        const FieldRow& row = ChannelFieldRow(field);
        const NumberBounds bounds = BoundsFor(row, model);
        return Limit{bounds.lowest, bounds.highest, BoundsMessage(row, model)};
    };
    // The limits expected for a word with no model row. These are the same numbers the ordering
    // test sees for "KVR-B0".
    const Limit noModelPower = {0, 995, "The RF Power Level must be between 0 and 995."};
    const Limit noModelTimeout = {0, 999, "The Tx Timeout must be between 0 and 999 seconds."};
    // Both "" and "KVR-PROG" are expected to fall back to the no-model limits.
    std::vector<Case> cases = {{"", noModelPower, noModelTimeout},
                               {"KVR-PROG", noModelPower, noModelTimeout}};
    // One more case for each row of ModelNames, keyed by the word the row stores.
    for (const ModelRow& row : ModelNames)
        cases.push_back({row.storedWord, modelLimit(F::TxPower, row.storedWord),
                         modelLimit(F::TxTimeout, row.storedWord)});
    for (const Case& c : cases) {
        // Each model case is run twice: once for TxPower and once for TxTimeout.
        for (const auto& [field, limit] :
             {std::pair{F::TxPower, c.power}, std::pair{F::TxTimeout, c.timeout}}) {
            SCOPED_TRACE(c.model + " " + limit.message);
            RepeaterChannel channel = GoodChannel();
            // The frequencies are set to the model's defaults. The frequency check comes before
            // power and timeout in the order, so an out-of-band GoodChannel frequency would be
            // refused first and hide the field under test.
            channel.SetField(F::RxFreq, DefaultFrequencyText(c.model, Direction::Receive));
            channel.SetField(F::TxFreq, DefaultFrequencyText(c.model, Direction::Transmit));
            // This is the boundary. For a word with no model, 995 passes and 996 is refused with
            // "The RF Power Level must be between 0 and 995."
            channel.SetField(field, std::to_string(limit.highest));
            EXPECT_TRUE(CheckChannel(channel, c.model).Passed());
            channel.SetField(field, std::to_string(limit.highest + 1));
            const ChannelCheck check = CheckChannel(channel, c.model);
            EXPECT_EQ(check.kind, Kind::Warning);
            EXPECT_EQ(check.field, field);
            EXPECT_EQ(check.message, limit.message);
        }
    }
}

// What import and paste store must be what the dialog stores for the same record.
TEST(ChannelAsEdited, StoresWhatTheChannelEditorStoresOnOk) {
    // Four records are used. Index 0 is the good channel and index 1 is an empty channel. Index 2
    // has a lower-case name and id and non-default choice words. Index 3 has words no list holds
    // and empty numbers.
    std::vector<RepeaterChannel> channels(4, GoodChannel());
    channels[1] = RepeaterChannel{};
    channels[2].SetField(F::Name, "hill top");
    channels[2].SetField(F::BroadcastId, "w1ab");
    channels[2].SetField(F::Spacing, Words::Spacing250);
    channels[2].SetField(F::FanMode, Words::FanCont);
    channels[2].SetField(F::CosMode, Words::CosValid);
    channels[2].SetField(F::BroadcastMode, Words::BcAlways);
    channels[2].SetField(F::PreEmphasis, Words::On);
    channels[2].SetField(F::CsqRepeat, Words::Yes);
    channels[3].SetField(F::FanMode, "odd");
    channels[3].SetField(F::CosMode, "odd");
    channels[3].SetField(F::TxPower, "");
    channels[3].SetField(F::RemoteCode, "");
    channels[3].SetField(F::DcsDecode, Words::Yes);
    // Each record is run under two model words and one word that names no model, so the
    // model-dependent parts of both paths are compared.
    for (const std::string model : {"KVR-B0", "KVR-A1", "not a model"}) {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // A fresh operator and editor per record, so no warning or editor state carries from
            // one record to the next.
            FakeOperator op;
            ChannelEditor editor(op);
            editor.LoadChannel(channels[i], model);
            editor.Finish();
            if (editor.Result() != ModalResult::OK) continue;  // out of the model's range
            // The two paths must agree field for field on every record the editor accepts.
            EXPECT_TRUE(editor.GetChannel() == ChannelAsEdited(channels[i], model))
                << model << " channel " << i;
        }
    }
}

// Builds a user in slot "03" and sets the given fields in order, so a later pair for the same
// field wins. Every other field keeps what a default-constructed RepeaterUser holds.
RepeaterUser User(std::vector<std::pair<U, const char*>> fields) {
    RepeaterUser user;
    user.SetField(U::Slot, "03");
    for (const auto& [field, text] : fields) user.SetField(field, text);
    return user;
}

// The six users mix list and non-list tones and codes, own DCS codes, unknown type words, and
// empty flags. One user sits at the 9999 hold-time limit. Some users may be refused; those are
// checked against CheckUser's words instead of compared.
TEST(UserAsEdited, StoresWhatTheUserEditorStoresOnOk) {
    const std::vector<RepeaterUser> users = {
        User({{U::UserId, "alice"}, {U::RxType, "CTCSS"}, {U::RxCode, "67.0"}}),
        User({{U::RxType, "CTCSS"}, {U::RxCode, "66.0"}, {U::TxType, "CTCSS"}}),
        User({{U::RxType, "DCS"},
              {U::RxCode, "023"},
              {U::RxUserDefined, "NO"},
              {U::RxInvert, "YES"},
              {U::TxType, "DCS"},
              {U::TxUserDefined, "NO"}}),
        User({{U::RxType, "DCS"},
              {U::RxCode, "017"},
              {U::RxUserDefined, ""},
              {U::TxType, "DCS"},
              {U::TxCode, "777"},
              {U::TxUserDefined, "YES"},
              {U::TxInvert, "YES"},
              {U::ToneInTail, "YES"}}),
        User({{U::RxType, "odd"},
              {U::RxCode, "67.0"},
              {U::TxType, "odd"},
              {U::TxCode, "023"},
              {U::TxUserDefined, "NO"},
              {U::Courtesy, "1000 Hz"},
              {U::Active, "NO"}}),
        User({{U::RxType, "CTCSS"},
              {U::RxCode, "67.0"},
              {U::TxType, "CSQ"},
              {U::TxUserDefined, "YES"},
              {U::ToneInTail, "YES"},
              {U::TxHoldTime, "9999"},
              {U::AirMinutes, "12"}}),
    };
    for (std::size_t i = 0; i < users.size(); ++i) {
        FakeOperator op;
        UserEditor editor(op);
        // Receive DCS is shown before loading. While it is hidden, the editor takes no receive
        // code, which is shown in HiddenReceiveDcsOffersNoCodeList.
        editor.ShowReceiveDcs();
        editor.ChooseReceiveCtcss();
        editor.LoadUser(users[i]);
        editor.Finish();
        // Computed for both outcomes: it is compared on OK and checked on refusal.
        const RepeaterUser expected = UserAsEdited(users[i]);
        if (editor.Result() == ModalResult::OK) {
            EXPECT_TRUE(editor.GetUser() == expected) << "user " << i;
        } else {
            // A refusal must use the very words CheckUser gives for the as-edited record, so the
            // editor and import refuse alike.
            EXPECT_EQ(op.said, FakeOperator::Warned(CheckUser(expected).message)) << "user " << i;
        }
    }
}

// A passing check has an empty message and names UserId. The second case has a CTCSS receive with
// no tone and a hold time of 10000, yet the hold time is named. That shows the hold time is
// checked before the receive side.
TEST(CheckUser, RefusesTheHoldTimeFirstThenAReceiveSideWithoutACode) {
    const struct {
        RepeaterUser user;
        U field;
        std::string message;
    } cases[] = {
        {User({{U::RxType, "CTCSS"}, {U::RxCode, "67.0"}, {U::TxHoldTime, "9999"}}), U::UserId, ""},
        {User({{U::RxType, "CTCSS"}, {U::TxHoldTime, "10000"}}), U::TxHoldTime,
         "The Tx Hold Time must be between 0 and 9,999 milliseconds."},
        {User({{U::RxType, "CTCSS"}}), U::RxCode, "Choose a receive tone for this user."},
        {User({{U::RxType, "DCS"}, {U::RxUserDefined, "NO"}}), U::RxCode,
         "Choose a receive DCS code for this user."},
        {User({{U::RxType, "DCS"}, {U::RxUserDefined, "YES"}}), U::RxCode,
         "Enter a receive DCS code for this user."},
        // A transmit DCS code that would not be stored as shown.
        {User({{U::RxType, "CTCSS"},
               {U::RxCode, "67.0"},
               {U::TxType, "DCS"},
               {U::TxUserDefined, "NO"}}),
         U::TxCode, "Choose a transmit DCS code for this user."},
        {User({{U::RxType, "CTCSS"},
               {U::RxCode, "67.0"},
               {U::TxType, "DCS"},
               {U::TxUserDefined, "YES"}}),
         U::TxCode, "Enter a transmit DCS code for this user."},
        // Whether the repeater keeps an own code is the channel's to say.
        {User({{U::RxType, "CTCSS"},
               {U::RxCode, "67.0"},
               {U::TxType, "DCS"},
               {U::TxCode, "777"},
               {U::TxUserDefined, "YES"}}),
         U::UserId, ""},
        {User({{U::RxType, "DCS"},
               {U::RxCode, "023"},
               {U::RxUserDefined, "NO"},
               {U::TxType, "DCS"},
               {U::TxCode, "777"},
               {U::TxUserDefined, "YES"}}),
         U::UserId, ""},
        {User({{U::RxType, "CTCSS"},
               {U::RxCode, "67.0"},
               {U::TxType, "DCS"},
               {U::TxCode, "023"},
               {U::TxUserDefined, "NO"}}),
         U::UserId, ""},
    };
    for (const auto& c : cases) {
        const UserCheck check = CheckUser(c.user);
        // The message is always compared. The field is compared only when a refusal is expected.
        EXPECT_EQ(check.message, c.message) << c.message;
        if (!c.message.empty()) {
            EXPECT_EQ(check.field, c.field) << c.message;
        }
    }
}

// EntryProblem returns "" or a message about the first character the rule refuses, and only then
// about the length. "T" is the title put into the message. Control and non-ASCII bytes are shown
// in hex, as with "\b" giving 0x08. The rules differ per field: '/' passes for TxPower but is
// refused for TxHoldTime. The RxCode rule refuses '8'. "123456789" passes for BroadcastInterval,
// so the range is not EntryProblem's concern.
TEST(FieldRules, EntryProblemNamesTheFirstRefusedCharacterThenTheLength) {
    const struct {
        FieldRule rule;
        std::string text;
        std::string problem;
    } cases[] = {
        {*ChannelFieldRule(F::Name), "HILL TOP/2", ""},
        {*ChannelFieldRule(F::Name), "HILL,TOP", "The character ',' cannot be typed into T."},
        // The image keeps 15 characters of a name.
        {*ChannelFieldRule(F::Name), "ABCDEFGHIJKLMNO", ""},
        {*ChannelFieldRule(F::Name), "ABCDEFGHIJKLMNOP", "T takes at most 15 characters."},
        {*ChannelFieldRule(F::TxPower), "1\b", "The character 0x08 cannot be typed into T."},
        {*ChannelFieldRule(F::TxPower), "12/", ""},
        {*ChannelFieldRule(F::BroadcastInterval), "123456789", ""},
        {*UserFieldRule(U::UserId), "A-B.C", ""},
        {*UserFieldRule(U::UserId), "A B", "The character ' ' cannot be typed into T."},
        {*UserFieldRule(U::TxHoldTime), "1/", "The character '/' cannot be typed into T."},
        {*UserFieldRule(U::RxCode), "018", "The character '8' cannot be typed into T."},
        {PasswordRule(), "abcDEF1234", ""},
        {PasswordRule(), "abcDEF12345", "T takes at most 10 characters."},
        {PasswordRule(), "\xFF", "The character 0xFF cannot be typed into T."},
    };
    for (const auto& c : cases) EXPECT_EQ(EntryProblem(c.rule, "T", c.text), c.problem) << c.text;
    // Fields chosen from a fixed set of words have no typing rule, so the optional is empty.
    EXPECT_FALSE(ChannelFieldRule(F::Spacing).has_value());
    EXPECT_FALSE(UserFieldRule(U::Active).has_value());
}

}  // namespace
}  // namespace kvr

namespace kvr {
namespace {

// A listed DCS code is taken as the code it stands for or refused: a code
// without its leading zeros is the list's, three octal digits the list does
// not hold the operator's own, and the marker of a decoded record the
// channel's own code; nothing is stored as another code.
TEST(CheckUserRow, TakesADcsCodeAsTheCodeItStandsForOrRefusesIt) {
    // These are line prefixes and a suffix. Each case fills in the transmit type and code, or the
    // receive code, so only the cell under test varies.
    const std::string rxCtcss = "03,ALICE,YES,CTCSS,67.0,N/A,";
    const std::string rxDcs = "03,ALICE,YES,DCS,";
    const std::string txEnd = ",NO,NONE,250,NO,0,0";
    struct Case {
        const char* what;
        std::string line;
        RepeaterUser prepared;
        U field;           // the code field looked at
        std::string code;  // stored, "" when refused
        std::string flag;  // its user-defined flag as stored
        std::string problem;
    };
    // A prepared user that already holds own codes "777" and "654". The "UDC" marker case resolves
    // to the 654 held here; with the fresh user, the marker is refused.
    RepeaterUser held = User({{U::RxType, "DCS"},
                              {U::RxCode, "777"},
                              {U::RxUserDefined, "YES"},
                              {U::TxType, "DCS"},
                              {U::TxCode, "654"},
                              {U::TxUserDefined, "YES"}});
    // A reset user in slot 3, holding no codes of its own.
    RepeaterUser fresh;
    fresh.Reset(3);
    const std::vector<Case> cases = {
        {"transmit 23", rxCtcss + "DCS,23" + txEnd, fresh, U::TxCode, "023", "NO", ""},
        {"an own transmit code without its leading zeros", rxDcs + "023,NO,DCS,7" + txEnd, fresh,
         U::TxCode, "007", "YES", ""},
        {"receive 23", rxDcs + "23,NO,CSQ,,N/A,NONE,250,NO,0,0", fresh, U::RxCode, "023", "NO", ""},
        {"transmit 99", rxCtcss + "DCS,99" + txEnd, fresh, U::TxCode, "", "",
         "\"099\" is not a DCS code of the list."},
        {"transmit 0023", rxCtcss + "DCS,0023" + txEnd, fresh, U::TxCode, "", "",
         "\"0023\" is not a DCS code of the list."},
        {"receive 99", rxDcs + "99,NO,CSQ,,N/A,NONE,250,NO,0,0", fresh, U::RxCode, "", "",
         "\"099\" is not a DCS code of the list."},
        {"transmit empty", rxCtcss + "DCS," + txEnd, fresh, U::TxCode, "", "",
         "With DCS the Tone/Code holds a code, such as 023."},
        // Whether the channel keeps it is the channel's to say (the app's store).
        {"an own transmit code with a CTCSS receive", rxCtcss + "DCS,777" + txEnd, fresh, U::TxCode,
         "777", "YES", ""},
        {"an own transmit code with a DCS receive", rxDcs + "023,NO,DCS,777" + txEnd, fresh,
         U::TxCode, "777", "YES", ""},
        {"an own receive code", rxDcs + "777,NO,CSQ,,N/A,NONE,250,NO,0,0", fresh, U::RxCode, "777",
         "YES", ""},
        {"an own receive code without its leading zero", rxDcs + "17,NO,CSQ,,N/A,NONE,250,NO,0,0",
         fresh, U::RxCode, "017", "YES", ""},
        {"the marker for the channel's own code", rxDcs + "UDC,NO,DCS,UDC" + txEnd, held, U::TxCode,
         "654", "YES", ""},
        {"the marker without a code of the channel's", rxDcs + "023,NO,DCS,UDC" + txEnd, fresh,
         U::TxCode, "", "", "\"UDC\" is not a DCS code of the list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first member is the line number reported in problems. CheckChannelRow's test reads
        // it back as `line`.
        ListedRow row{4, {}};
        std::size_t start = 0;
        // Splits on every comma and keeps empty cells, so "DCS,," gives an empty cell. When find
        // returns npos, substr takes the rest of the line as the last cell, and the loop ends.
        for (std::size_t end = c.line.find(',');; end = c.line.find(',', start)) {
            row.cells.push_back(c.line.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // A case whose line has the wrong number of cells stops here, instead of being checked
        // against the wrong columns.
        ASSERT_EQ(row.cells.size(), UserColumnTitles().size());
        const UserRowCheck check = CheckUserRow(c.prepared, row, true);
        if (!c.problem.empty()) {
            ASSERT_EQ(check.problems.size(), 1u);
            EXPECT_EQ(check.problems[0].message, c.problem);
            // A problem's column is the field's index plus one. Column 0 is left for a problem of
            // the whole line, as CheckChannelRow's test shows.
            EXPECT_EQ(check.problems[0].column, static_cast<int>(c.field) + 1);
            continue;
        }
        // The streamed message is evaluated only when the assertion fails. At that point problems
        // is non-empty, so index 0 exists.
        ASSERT_TRUE(check.problems.empty()) << check.problems[0].message;
        EXPECT_EQ(check.user.Field(c.field), c.code);
        // The user-defined flag stored must be the one for the side the case looks at.
        EXPECT_EQ(check.user.Field(c.field == U::RxCode ? U::RxUserDefined : U::TxUserDefined),
                  c.flag);
    }
}

// A pasted channel carries every field, also those the listing has no column
// for: a refusal of one of them is a problem of the whole line.
TEST(CheckChannelRow, ARefusedFieldWithoutAColumnIsAProblemOfTheWholeLine) {
    // A timeout of 5000 is beyond the 999 seconds allowed for "KVR-B0".
    RepeaterChannel start = GoodChannel();
    start.SetField(F::TxTimeout, "5000");
    ListedRow row{7, {}};
    // The row holds only the listed columns, copied from the channel itself. The bad timeout
    // therefore reaches the check only through the channel passed beside the row.
    for (int column = 0; column < static_cast<int>(ChannelColumnTitles().size()); ++column)
        row.cells.push_back(start.Field(column));
    const ChannelRowCheck check = CheckChannelRow(start, row, "KVR-B0");
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_EQ(check.problems[0].line, 7);
    EXPECT_EQ(check.problems[0].column, 0);
    EXPECT_EQ(check.problems[0].columnTitle, "");
    // "imeout" matches the word whether it is written with a capital T or not.
    EXPECT_NE(check.problems[0].message.find("imeout"), std::string::npos)
        << check.problems[0].message;
}

}  // namespace
}  // namespace kvr
