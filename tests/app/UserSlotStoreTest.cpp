// A user reaches a slot the same way whether the user editor's OK, an imported
// listing or a pasted line brings it: the same refusals in the same words, the
// same slot and decode fields afterwards, and one step to undo.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ControllerRig.h"
#include "app/UserSlotStore.h"
#include "model/ExportBuilder.h"
#include "model/ValueTables.h"

namespace {

using kvr::ChannelField;
using kvr::Command;
using kvr::UserField;
using kvrtest::ControllerRig;

// Refusal for a transmit DCS code marked as the user's own on a channel that would not keep it.
// Each route's report must match it word for word.
constexpr const char* kNotKept =
    "The repeater keeps a DCS code of your own only on a channel that decodes DCS, whose last "
    "user receives DCS. Choose a code of the list.";

// One user to store. Channel and slot are zero-based indices, the line's first column repeats the
// slot as two digits, and refusal is the expected report, "" when the store must succeed.
struct StoreCase {
    const char* what;
    int channel;
    int slot;
    // The user's fourteen columns as a listing line gives them, and whether its
    // receive and transmit codes are the operator's own in the editor.
    std::string line;
    bool rxOwn;
    bool txOwn;
    const char* refusal;  // "" when stored
};

// SampleSystem: channel 0 decodes CTCSS with users in slots 0 and 1; channel 2
// has no users; channel 3 is made to decode DCS with one user in slot 0.
kvr::RepeaterSystem StartingSystem() {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel dcs = kvrtest::ChannelInUse(3, "DCSRPT");
    dcs.SetUser(0, kvrtest::DcsUser(0, "DAN", "023"));
    // Turning DCS decode on and CTCSS decode off makes channel 3 a DCS-decoding channel that
    // already holds a user, which the last case relies on.
    dcs.SetField(ChannelField::DcsDecode, "YES");
    dcs.SetField(ChannelField::CtcssDecode, "NO");
    system.SetChannel(3, dcs);
    return system;
}

// Each case runs through every route. The first four store: channel 2 is empty, and the fourth
// adds a CTCSS user on channel 0, which decodes CTCSS. The fifth is refused because its transmit
// code 777 is marked as its own while channel 0 decodes CTCSS. The sixth is refused because
// channel 3 decodes DCS and already has a user.
const StoreCase kCases[] = {
    {"a CTCSS user on a channel without users", 2, 3,
     "03,CAROL,YES,CTCSS,100.0,N/A,CTCSS,100.0,N/A,500 Hz,250,NO,0,0", false, false, ""},
    {"a DCS user with a code of the list", 2, 3,
     "03,CAROL,YES,DCS,023,NO,DCS,754,YES,1000 Hz,300,YES,0,0", false, false, ""},
    {"a DCS user with a receive code of its own", 2, 3,
     "03,CAROL,YES,DCS,777,NO,CSQ,,N/A,NONE,250,NO,0,0", true, false, ""},
    {"a CTCSS user beside the CTCSS users", 0, 4,
     "04,BOB,NO,CTCSS,67.0,N/A,CTCSS,67.0,N/A,1500 Hz,0,NO,0,0", false, false, ""},
    {"a transmit code of its own the channel would not keep", 0, 4,
     "04,BOB,YES,CTCSS,100.0,N/A,DCS,777,NO,500 Hz,250,NO,0,0", false, true, kNotKept},
    {"a second user on a channel decoding DCS", 3, 5,
     "05,EVE,YES,DCS,023,NO,CSQ,,N/A,500 Hz,250,NO,0,0", false, false,
     "DCS Decode only allows 1 user."},
};

// Column i of the line goes into field i, in order, and an empty cell such as the one after "CSQ"
// gives an empty field. The two own-code flags are set last, from the case.
kvr::RepeaterUser UserOf(const StoreCase& c) {
    kvr::RepeaterUser user;
    std::stringstream cells(c.line);
    std::string cell;
    for (int field = 0; std::getline(cells, cell, ','); ++field) user.SetField(field, cell);
    user.SetField(UserField::RxUserDefined, c.rxOwn ? "YES" : "NO");
    user.SetField(UserField::TxUserDefined, c.txOwn ? "YES" : "NO");
    return user;
}

// The operator makes the user editor hold `user`, control by control.
void EnterInEditor(kvr::UserEditor& editor, const kvr::RepeaterUser& user) {
    const auto is = [&user](UserField field, const char* word) {
        return user.Field(field) == word;
    };
    editor.SetUserId(user.Field(UserField::UserId));
    // Any Active value other than "NO" is entered as active.
    editor.SetActive(!is(UserField::Active, "NO"));
    // Receive is DCS or else a tone, so any receive type but "DCS" takes the CTCSS branch.
    if (is(UserField::RxType, "DCS")) {
        editor.ChooseReceiveDcs();
        editor.UseReceiveOwnCode(is(UserField::RxUserDefined, "YES"));
        // Branches on what the editor now shows, so the code goes to whichever control the editor
        // made current after the own-code choice.
        if (editor.Rx().ownCode) {
            editor.SetRxOwnCodeText(user.Field(UserField::RxCode));
        } else {
            // The second argument picks the DCS list (true) or the tone list (false), as the two
            // receive branches pair them.
            editor.SetRxCode(kvr::CodeIndex(user.Field(UserField::RxCode), true));
        }
        editor.SetRxInverted(is(UserField::RxInvert, "YES"));
    } else {
        editor.ChooseReceiveCtcss();
        editor.SetRxTone(kvr::CodeIndex(user.Field(UserField::RxCode), false));
    }
    // Transmit has three choices: "DCS", "CTCSS", and anything else, such as "CSQ", entered as
    // carrier only.
    if (is(UserField::TxType, "DCS")) {
        editor.ChooseTransmitDcs();
        editor.UseTransmitOwnCode(is(UserField::TxUserDefined, "YES"));
        if (editor.Tx().ownCode) {
            editor.SetTxOwnCodeText(user.Field(UserField::TxCode));
        } else {
            editor.SetTxCode(kvr::CodeIndex(user.Field(UserField::TxCode), true));
        }
        editor.SetTxInverted(is(UserField::TxInvert, "YES"));
    } else if (is(UserField::TxType, "CTCSS")) {
        editor.ChooseTransmitCtcss();
        editor.SetTxTone(kvr::CodeIndex(user.Field(UserField::TxCode), false));
    } else {
        editor.ChooseTransmitCarrierOnly();
    }
    editor.SetCourtesy(user.Field(UserField::Courtesy));
    editor.SetHoldTime(user.Field(UserField::TxHoldTime));
    editor.SetToneInTail(is(UserField::ToneInTail, "YES"));
}

// Drops trailing spaces only, so "DCS Decode only allows 1 user.  " becomes the case's refusal. An
// all-space text gives "", since npos + 1 wraps to 0.
std::string WithoutTrailingSpace(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The configuration after a route, its airtime aside: the editor does not
// carry it, a line does.
kvr::RepeaterSystem WithoutAirtime(kvr::RepeaterSystem system) {
    // Visits every slot of every channel, used or not, so systems from different routes compare
    // equal field for field.
    for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c)
        for (int s = 0; s < kvr::RepeaterUser::kSlotCount; ++s) {
            kvr::RepeaterUser& user = system.MutableChannel(c).MutableUser(s);
            user.SetField(UserField::AirMinutes, "");
            user.SetField(UserField::AirSeconds, "");
        }
    return system;
}

struct Route {
    const char* name;
    // Brings the case's user into its slot; returns what the operator was told
    // of a refusal, "" when nothing was refused.
    std::string (*bring)(ControllerRig& rig, const StoreCase& c);
};

// The first problem of the latest import batch, or "" when no batch was recorded.
std::string ImportProblem(const ControllerRig& rig) {
    if (rig.ui.importProblems.empty()) return "";
    return rig.ui.importProblems.back().at(0).message;
}

const Route kRoutes[] = {
    {"user editor",
     [](ControllerRig& rig, const StoreCase& c) {
         // The row is picked first so NewUser acts on the case's channel and slot.
         rig.PickUserRow(c.channel, c.slot);
         // Runs when the controller opens the editor: the controls are set as an operator would
         // set them, then OK. If Finish does not finish, Cancel closes the editor without storing.
         rig.ui.onUserEditor = [&c](kvr::UserEditor& editor) {
             EnterInEditor(editor, UserOf(c));
             if (!editor.Finish().Finished()) editor.Cancel();
         };
         rig.controller.Run(kvr::PopupItem::NewUser);
         // A warning from the editor is what the operator saw first, so it takes precedence over a
         // message box.
         if (!rig.editorOperator.warnings.empty()) return rig.editorOperator.warnings.back();
         return rig.ui.messages.empty() ? std::string()
                                        : WithoutTrailingSpace(rig.ui.messages.back().text);
     }},
    {"import",
     [](ControllerRig& rig, const StoreCase& c) {
         // Builds a full listing that differs from the loaded system only in the case's slot,
         // writes it as CSV in the rig's folder, and queues it as the file the open dialog
         // returns.
         kvr::RepeaterSystem listed = rig.State().CurrentSystem;
         listed.MutableChannel(c.channel).SetUser(c.slot, UserOf(c));
         const std::string csv = (rig.folder / "listed.csv").string();
         kvrtest::WriteWholeFile(csv, kvr::BuildExport(listed, true));
         rig.ui.openChoices.push_back(csv);
         rig.controller.Run(Command::ImportCsv);
         return ImportProblem(rig);
     }},
    {"paste",
     [](ControllerRig& rig, const StoreCase& c) {
         // A single line with its CRLF, pasted onto the picked row.
         rig.ui.clipboardText = c.line + "\r\n";
         rig.PickUserRow(c.channel, c.slot);
         rig.controller.Run(Command::Paste);
         return ImportProblem(rig);
     }},
};

TEST(UserSlotStore, EditorImportAndPasteStoreAUserAlikeOrRefuseItInTheSameWords) {
    for (const StoreCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<kvr::RepeaterSystem> results;
        for (const Route& route : kRoutes) {
            SCOPED_TRACE(route.name);
            // On the heap: configurations are large, and a Windows thread's stack is small.
            const auto owned = std::make_unique<ControllerRig>();
            ControllerRig& rig = *owned;
            rig.Load(StartingSystem());
            // Copied before the route runs, this is the reference both for a refusal and for the
            // undo.
            const auto kept =
                std::make_unique<const kvr::RepeaterSystem>(rig.State().CurrentSystem);
            const kvr::RepeaterSystem& before = *kept;
            EXPECT_EQ(route.bring(rig, c), c.refusal);
            const kvr::RepeaterSystem& after = rig.State().CurrentSystem;
            // Refused routes are recorded too, so all routes must also agree on what a refusal
            // leaves.
            results.push_back(WithoutAirtime(after));
            // A refusal must leave the configuration equal to the start and not marked changed.
            if (*c.refusal != '\0') {
                EXPECT_EQ(after, before);
                EXPECT_FALSE(rig.State().DataChanged);
                continue;
            }
            const kvr::RepeaterUser& stored = after.User(c.channel, c.slot);
            EXPECT_EQ(stored.Field(UserField::UserId), UserOf(c).Field(UserField::UserId));
            EXPECT_TRUE(rig.State().DataChanged);
            // One step undoes the whole store, decode fields included.
            rig.controller.Run(Command::Undo);
            EXPECT_EQ(rig.State().CurrentSystem, before);
        }
        // Each route is compared with the editor route, results[0]. Fields are compared first so a
        // mismatch names its field, then the whole system so a difference outside the channel also
        // fails.
        for (std::size_t route = 1; route < results.size(); ++route) {
            const kvr::RepeaterChannel& got = results[route].Channel(c.channel);
            const kvr::RepeaterChannel& want = results[0].Channel(c.channel);
            for (int field = 0; field < kvr::RepeaterChannel::kFieldCount; ++field)
                EXPECT_EQ(got.Field(field), want.Field(field))
                    << kRoutes[route].name << ", channel field " << field;
            for (int field = 0; field < kvr::RepeaterUser::kFieldCount; ++field)
                EXPECT_EQ(got.User(c.slot).Field(field), want.User(c.slot).Field(field))
                    << kRoutes[route].name << ", user field " << field;
            EXPECT_EQ(results[route], results[0]) << kRoutes[route].name;
        }
    }
}

// What storing leaves in the channel record follows the stored user.
TEST(UserSlotStore, StoredUserDrivesTheChannelsDecodeFields) {
    struct Case {
        const char* what;
        std::string line;
        bool rxOwn;
        const char* dcsDecode;
        const char* ctcssDecode;
        const char* rxUserDcs;
        const char* ownCode;
    };
    // Traced: a CTCSS receiver gives CTCSS decode YES and DCS decode NO. A listed DCS code gives
    // DCS decode YES with RxUserDcs "NO". Own code 777 also gives RxUserDcs "YES", copies "777"
    // into the channel and records slot 3.
    const Case cases[] = {
        {"CTCSS", "03,CAROL,YES,CTCSS,100.0,N/A,CSQ,,N/A,500 Hz,250,NO,0,0", false, "NO", "YES",
         "NO", ""},
        {"DCS of the list", "03,CAROL,YES,DCS,023,NO,CSQ,,N/A,500 Hz,250,NO,0,0", false, "YES",
         "NO", "NO", ""},
        {"DCS of its own", "03,CAROL,YES,DCS,777,NO,CSQ,,N/A,500 Hz,250,NO,0,0", true, "YES", "NO",
         "YES", "777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvr::RepeaterChannel channel = kvrtest::ChannelInUse(2, "LINK");
        const StoreCase store{c.what, 2, 3, c.line, c.rxOwn, false, ""};
        // StoreUserInSlot hands the edit callback the slot's starting state, stores the user it
        // returns, and updates the channel's decode fields in place.
        const kvr::UserStoreResult result =
            kvr::StoreUserInSlot(channel, 3, [&store](const kvr::UserSlotStart& start) {
                EXPECT_TRUE(start.isNew);
                EXPECT_TRUE(start.receiveDcsOffered);
                return std::optional<kvr::RepeaterUser>(UserOf(store));
            });
        ASSERT_EQ(result.outcome, kvr::UserStoreOutcome::Stored);
        EXPECT_EQ(channel.User(3), UserOf(store));
        EXPECT_EQ(channel.Field(ChannelField::DcsDecode), c.dcsDecode);
        EXPECT_EQ(channel.Field(ChannelField::CtcssDecode), c.ctcssDecode);
        EXPECT_EQ(channel.Field(ChannelField::RxUserDcs), c.rxUserDcs);
        EXPECT_EQ(channel.Field(ChannelField::RxUserDcsCode), c.ownCode);
        // The slot owning the channel's own code is checked only when there is one.
        if (*c.ownCode != '\0') {
            EXPECT_EQ(channel.Field(ChannelField::UserDcsSlot), "3");
        }
    }
}

// An empty optional from the edit means no user was given: the outcome is NotEdited and the
// channel is untouched.
TEST(UserSlotStore, NothingIsStoredWhenTheEditGivesNoUser) {
    kvr::RepeaterChannel channel = kvrtest::ChannelInUse(2, "LINK");
    const kvr::RepeaterChannel before = channel;
    const kvr::UserStoreResult result = kvr::StoreUserInSlot(
        channel, 3, [](const kvr::UserSlotStart&) { return std::optional<kvr::RepeaterUser>(); });
    EXPECT_EQ(result.outcome, kvr::UserStoreOutcome::NotEdited);
    EXPECT_EQ(channel, before);
}

}  // namespace
