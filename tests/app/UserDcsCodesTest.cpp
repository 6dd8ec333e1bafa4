// DCS codes of users through every way into a configuration (paste, Import,
// the user editor) and back out of a saved file: each is stored as the code it
// stands for, shown only for the user it belongs to, and never changed by an
// OK that changed nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControllerRig.h"
#include "model/ExportBuilder.h"

namespace {

using kvr::ChannelField;
using kvr::Command;
using kvr::UserField;
using kvrtest::ControllerRig;

class DcsRig : public ControllerRig {
  public:
    // SampleSystem: channel 0 "LOCAL" decoding CTCSS with SYSOP and ALICE in
    // slots 0 and 1, channel 2 "LINK" without users.
    DcsRig() { Load(kvrtest::SampleSystem()); }

    // The text the user list shows for `field` of `slot` of `channel`.
    std::string Shown(int channel, int slot, UserField field) {
        PickUserRow(channel, slot);
        return views.userList.Row(slot).subItems.at(static_cast<std::size_t>(field) - 1);
    }

    void SaveAndReopen() {
        const std::string path = (folder / "saved.rpt").string();
        ui.saveChoices.push_back(path);
        controller.Run(Command::Save);
        ASSERT_FALSE(State().DataChanged);
        ui.openChoices.push_back(path);
        controller.Run(Command::Open);
        ASSERT_EQ(State().FileName, path);
    }
};

std::function<void(kvr::UserEditor&)> NewDcsUser(const char* rxOwn, const char* txOwn) {
    return [rxOwn, txOwn](kvr::UserEditor& editor) {
        editor.SetUserId("DAVE");
        editor.ChooseReceiveDcs();
        if (rxOwn != nullptr) {
            editor.UseReceiveOwnCode(true);
            editor.SetRxOwnCodeText(rxOwn);
        } else {
            editor.SetRxCode(0);
        }
        editor.ChooseTransmitDcs();
        if (txOwn != nullptr) {
            editor.UseTransmitOwnCode(true);
            editor.SetTxOwnCodeText(txOwn);
        }
        editor.Finish();
    };
}

// "23" is 023, as a spreadsheet shows it without its leading zero; a user's
// own code of fewer digits is stored in the three the repeater reads. The
// code stays what it is through Save and Open, and the other users keep theirs.
TEST(UserDcsCodes, ACodeWithoutItsLeadingZeroIsThatCodeThroughEveryRouteAndAFile) {
    struct Case {
        const char* what;
        std::function<void(DcsRig&)> enter;
        int channel, slot;
        UserField field;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"pasted transmit code",
         [](DcsRig& rig) {
             rig.ui.clipboardText = "04,BOB,YES,CTCSS,100.0,N/A,DCS,23,NO,500 Hz,250,NO,0,0\r\n";
             rig.PickUserRow(0, 4);
             rig.controller.Run(Command::Paste);
         },
         0, 4, UserField::TxCode, "023"},
        {"pasted receive code",
         [](DcsRig& rig) {
             rig.ui.clipboardText = "00,BOB,YES,DCS,23,YES,CSQ,,N/A,500 Hz,250,NO,0,0\r\n";
             rig.PickUserRow(2, 0);
             rig.controller.Run(Command::Paste);
         },
         2, 0, UserField::RxCode, "023"},
        {"imported transmit code",
         [](DcsRig& rig) {
             kvr::RepeaterSystem edited = rig.State().CurrentSystem;
             edited.MutableChannel(0).MutableUser(1).SetField(UserField::TxType, "DCS");
             edited.MutableChannel(0).MutableUser(1).SetField(UserField::TxCode, "23");
             edited.MutableChannel(0).MutableUser(1).SetField(UserField::TxInvert, "NO");
             const std::string csv = (rig.folder / "club.csv").string();
             kvrtest::WriteWholeFile(csv, kvr::BuildExport(edited, true));
             rig.ui.openChoices.push_back(csv);
             rig.controller.Run(Command::ImportCsv);
         },
         0, 1, UserField::TxCode, "023"},
        {"own receive code typed short",
         [](DcsRig& rig) {
             rig.PickUserRow(2, 3);
             rig.ui.onUserEditor = NewDcsUser("23", nullptr);
             rig.controller.Run(kvr::PopupItem::NewUser);
         },
         2, 3, UserField::RxCode, "023"},
        {"own transmit code typed short",
         [](DcsRig& rig) {
             rig.PickUserRow(2, 3);
             rig.ui.onUserEditor = NewDcsUser(nullptr, "7");
             rig.controller.Run(kvr::PopupItem::NewUser);
         },
         2, 3, UserField::TxCode, "007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DcsRig rig;
        c.enter(rig);
        ASSERT_TRUE(rig.ui.importProblems.empty()) << rig.ui.importProblems[0][0].message;
        ASSERT_TRUE(rig.State().DataChanged);
        EXPECT_EQ(rig.Shown(c.channel, c.slot, c.field), c.shown);
        EXPECT_EQ(rig.Shown(0, 0, UserField::TxCode), "100.0");
        rig.SaveAndReopen();
        EXPECT_EQ(rig.Shown(c.channel, c.slot, c.field), c.shown) << "after Save and Open";
        EXPECT_EQ(rig.Shown(0, 0, UserField::TxCode), "100.0");
    }
}

// A code that is not in the list and that the repeater would not keep is
// refused, by Paste and Import alike, and nothing changes.
TEST(UserDcsCodes, ACodeTheRepeaterWouldNotKeepIsRefused) {
    const struct {
        const char* what;
        std::string line;
        std::string reason;
    } cases[] = {
        {"not octal", "04,BOB,YES,CTCSS,100.0,N/A,DCS,99,NO,500 Hz,250,NO,0,0",
         "\"099\" is not a DCS code of the list."},
        {"an own transmit code beside CTCSS receive",
         "04,BOB,YES,CTCSS,100.0,N/A,DCS,777,NO,500 Hz,250,NO,0,0",
         "The repeater keeps a DCS code of your own only on a channel that decodes DCS, whose "
         "last user receives DCS. Choose a code of the list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DcsRig rig;
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        rig.ui.clipboardText = c.line + "\r\n";
        rig.PickUserRow(0, 4);
        rig.controller.Run(Command::Paste);
        ASSERT_EQ(rig.ui.importProblems.size(), 1u);
        EXPECT_EQ(rig.ui.importProblems[0].at(0).message, c.reason);
        EXPECT_EQ(rig.ui.importProblems[0].at(0).column, 8);

        std::string listing = kvr::BuildExport(before, true);
        const std::string alice = "01,ALICE";
        const std::size_t at = listing.find(alice);
        ASSERT_NE(at, std::string::npos);
        listing.replace(at, listing.find("\r\n", at) - at, "01" + c.line.substr(2));
        const std::string csv = (rig.folder / "bad.csv").string();
        kvrtest::WriteWholeFile(csv, listing);
        rig.ui.openChoices.push_back(csv);
        rig.controller.Run(Command::ImportCsv);
        ASSERT_EQ(rig.ui.importProblems.size(), 2u);
        EXPECT_EQ(rig.ui.importProblems[1].at(0).message, c.reason);
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
    }
}

// The user editor says the same before it closes: OK on a transmit code of
// one's own on a channel that decodes CTCSS keeps the dialog open.
TEST(UserDcsCodes, TheEditorRefusesAnOwnCodeTheChannelWouldNotKeep) {
    DcsRig rig;
    const kvr::RepeaterSystem before = rig.State().CurrentSystem;
    rig.PickUserRow(0, 4);
    kvr::ModalResult result = kvr::ModalResult::None;
    rig.ui.onUserEditor = [&result](kvr::UserEditor& editor) {
        editor.SetUserId("BOB");
        editor.SetRxTone(0);
        editor.ChooseTransmitDcs();
        editor.UseTransmitOwnCode(true);
        editor.SetTxOwnCodeText("777");
        editor.Finish();
        result = editor.Result();
    };
    rig.controller.Run(kvr::PopupItem::NewUser);
    EXPECT_NE(result, kvr::ModalResult::OK);
    EXPECT_EQ(rig.editorOperator.warnings,
              std::vector<std::string>{
                  "The repeater keeps a DCS code of your own only on a channel that decodes DCS, "
                  "whose last user receives DCS. Choose a code of the list."});
    EXPECT_EQ(rig.State().CurrentSystem, before);
}

// A channel decoding DCS, as read from a file: its user in slot 3 transmits a
// code of the operator's own, which the channel record keeps (no slot is
// recorded for a transmit code); the user in slot 5 transmits 023 of the list.
kvr::RepeaterSystem OwnTransmitCodeSystem() {
    kvr::RepeaterSystem system = kvrtest::SampleSystem();
    kvr::RepeaterChannel link = system.Channel(2);
    kvr::RepeaterUser own = kvrtest::CtcssUser(3, "CAROL");
    own.SetField(UserField::RxType, "DCS");
    own.SetField(UserField::RxCode, "023");
    own.SetField(UserField::RxInvert, "NO");
    own.SetField(UserField::TxType, "DCS");
    own.SetField(UserField::TxCode, "017");
    own.SetField(UserField::TxInvert, "NO");
    kvr::RepeaterUser listed = own;
    listed.SetField(UserField::Slot, "05");
    listed.SetField(UserField::UserId, "ERIN");
    listed.SetField(UserField::TxCode, "023");
    link.SetUser(3, own);
    link.SetUser(5, listed);
    link.SetField(ChannelField::DcsDecode, "YES");
    link.SetField(ChannelField::CtcssDecode, "NO");
    link.SetField(ChannelField::RxUserDcs, "NO");
    link.SetField(ChannelField::TxUserDcs, "YES");
    link.SetField(ChannelField::TxUserDcsCode, "017");
    system.SetChannel(2, link);
    return system;
}

// The channel's own transmit code shows for the user whose record cannot hold
// it, not for another user's code of the list; and OK in the editor of either,
// changing nothing, stores nothing: no step, the code and the airtime kept.
TEST(UserDcsCodes, AnOwnCodeShowsForItsUserAloneAndAnUnchangedOkKeepsEverything) {
    DcsRig rig;
    rig.Load(OwnTransmitCodeSystem());
    EXPECT_EQ(rig.State().CurrentSystem.User(2, 3).Field(UserField::TxCode), "UDC");
    EXPECT_EQ(rig.Shown(2, 3, UserField::TxCode), "017");
    EXPECT_EQ(rig.Shown(2, 5, UserField::TxCode), "023");

    for (const int slot : {3, 5}) {
        SCOPED_TRACE(slot);
        const kvr::RepeaterSystem before = rig.State().CurrentSystem;
        rig.PickUserRow(2, slot);
        kvr::SignalChoice shown;
        rig.ui.onUserEditor = [&shown](kvr::UserEditor& editor) {
            shown = editor.Tx();
            editor.Finish();
        };
        rig.controller.Run(kvr::PopupItem::EditUser);
        if (slot == 3) {
            EXPECT_TRUE(shown.ownCode);
            EXPECT_EQ(shown.ownCodeText, "017");
        } else {
            EXPECT_FALSE(shown.ownCode);
            EXPECT_EQ(shown.codeIndex, 0);
        }
        EXPECT_EQ(rig.State().CurrentSystem, before);
        EXPECT_FALSE(rig.State().DataChanged);
        EXPECT_FALSE(rig.ui.Enabled(Command::Undo));
    }
    rig.SaveAndReopen();
    EXPECT_EQ(rig.Shown(2, 3, UserField::TxCode), "017");
    EXPECT_EQ(rig.Shown(2, 5, UserField::TxCode), "023");
}

// A change in the editor is still stored, and drops the airtime as before.
TEST(UserDcsCodes, AChangedUserIsStoredWithoutItsAirtime) {
    DcsRig rig;
    rig.PickUserRow(0, 1);
    rig.ui.onUserEditor = [](kvr::UserEditor& editor) {
        editor.SetUserId("ALICIA");
        editor.Finish();
    };
    rig.controller.Run(kvr::PopupItem::EditUser);
    EXPECT_EQ(rig.State().CurrentSystem.User(0, 1).Field(UserField::UserId), "ALICIA");
    EXPECT_EQ(rig.State().CurrentSystem.User(0, 1).Field(UserField::AirMinutes), "");
    EXPECT_TRUE(rig.ui.Enabled(Command::Undo));
}

}  // namespace
