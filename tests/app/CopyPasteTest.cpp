// Channels and users copied to the clipboard's forms and pasted through the editors' rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConfigurationImages.h"
#include "RandomConfiguration.h"
#include "SampleRecords.h"
#include "app/ClipboardContent.h"
#include "app/PasteRules.h"
#include "image/ImageCodec.h"
#include "image/RepeaterImage.h"
#include "model/CsvListing.h"
#include "model/ExportBuilder.h"
#include "model/ValueTables.h"

namespace kvr {
namespace {

using kvrtest::Reopened;
using kvrtest::SystemOf;

// Parses exact-form clipboard bytes. On failure it records a non-fatal test failure with the
// parser's error and still returns whatever content the failed parse holds, so the calling test
// goes on.
ClipboardContent Parsed(const std::string& bytes) {
    const ParsedClipboard parsed = ParseExactForm(bytes);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    return parsed.content;
}

// A channel in use on `model` without users, as a new channel from the editor.
RepeaterChannel PlainChannel(const std::string& model, const std::string& rx) {
    RepeaterSystem system = SystemOf(model);
    // Seeded with a fixed 7, so every call for the same model starts from the same random channel.
    kvrtest::RandomConfiguration random(7);
    RepeaterChannel channel = random.NextChannel(0, model);
    // Clears every slot and sets Rx and Tx to the same frequency. It also turns both decodes off,
    // so no decode rule ties the channel to users a test adds later.
    for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) channel.ResetUser(slot);
    channel.SetField(ChannelField::RxFreq, rx);
    channel.SetField(ChannelField::TxFreq, rx);
    channel.SetField(ChannelField::DcsDecode, Words::No);
    channel.SetField(ChannelField::CtcssDecode, Words::No);
    return channel;
}

// Builds a user in `slot` that receives with `type`/`code`. It transmits "CSQ" with no code, and
// both user-defined flags are No, so its codes are the listed ones.
RepeaterUser UserWithReceive(int slot, const std::string& type, const std::string& code) {
    RepeaterUser user;
    user.Reset(slot);
    user.SetField(UserField::UserId, "W1AW");
    user.SetField(UserField::Active, ActiveWords[0]);
    user.SetField(UserField::RxType, type);
    user.SetField(UserField::RxCode, code);
    // Receive invert is "No" only for DCS and "N/A" for any other receive type.
    user.SetField(UserField::RxInvert, type == Words::Dcs ? Words::No : "N/A");
    user.SetField(UserField::TxType, "CSQ");
    user.SetField(UserField::TxInvert, "N/A");
    user.SetField(UserField::RxUserDefined, Words::No);
    user.SetField(UserField::TxUserDefined, Words::No);
    return user;
}

// For each model in ModelNames, eight random channels are drawn from a fixed seed so failures
// repeat. Each is placed at channel 3 and copied to its exact form.
TEST(CopyPaste, ChannelPastedWithinItsModelKeepsItsBytes) {
    kvrtest::RandomConfiguration random(2024);
    for (const ModelRow& model : ModelNames) {
        for (int n = 0; n < 8; ++n) {
            RepeaterSystem system = SystemOf(model.storedWord);
            system.SetChannel(3, random.NextChannel(3, model.storedWord));
            const std::string copied = ExactFormOfChannel(system, 3);
            SCOPED_TRACE(std::string(model.storedWord) + " channel " + std::to_string(n));

            // Pasting onto channel 3 itself, 0 and 15 must each apply and re-copy to identical
            // bytes. This shows that the exact form does not change with the target channel's
            // number.
            for (const int target : {3, 0, 15}) {
                const PasteResult pasted = PasteChannel(system, target, Parsed(copied));
                ASSERT_TRUE(pasted.Applied()) << pasted.refusal;
                EXPECT_EQ(ExactFormOfChannel(pasted.system, target), copied);
                // The texts are the channel's as its saved file gives them back.
                EXPECT_EQ(PlainTextOfChannel(pasted.system, target),
                          PlainTextOfChannel(Reopened(system), 3));
            }
        }
    }
}

// A plain channel is copied from `sourceModel` and pasted onto channel 5 of an empty
// `targetModel`. The expected refusal text names the target model's range; for KVR-AB and KVR-BA
// it names only the Tx frequencies.
TEST(CopyPaste, ChannelAcrossModelsIsCheckedAgainstTheTargetModel) {
    struct Case {
        const char* sourceModel;
        const char* rx;
        const char* targetModel;
        std::string refusal;  // empty: pasted
    };
    const std::vector<Case> cases = {
        {"KVR-B0", "146.520000", "KVR-A1",
         "The Rx and Tx frequencies must be between 400 and 470 MHz."},
        {"KVR-A1", "440.000000", "KVR-B0",
         "The Rx and Tx frequencies must be between 136 and 174 MHz."},
        {"KVR-A1", "440.000000", "KVR-A2",
         "The Rx and Tx frequencies must be between 450 and 520 MHz."},
        {"KVR-A1", "460.000000", "KVR-A2", ""},
        {"KVR-A1", "460.000000", "KVR-AB", "The Tx frequencies must be between 136 and 174 MHz."},
        {"KVR-B0", "146.520000", "KVR-BA", "The Tx frequencies must be between 400 and 470 MHz."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sourceModel) + " " + c.rx + " onto " + c.targetModel);
        RepeaterSystem source = SystemOf(c.sourceModel);
        // The copy is taken from channel 0 of the source, so only the frequency and the models
        // vary between cases.
        source.SetChannel(0, PlainChannel(c.sourceModel, c.rx));
        const RepeaterSystem target = SystemOf(c.targetModel);
        const PasteResult pasted = PasteChannel(target, 5, Parsed(ExactFormOfChannel(source, 0)));
        EXPECT_EQ(pasted.refusal, c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(pasted.system.Channel(5).Field(ChannelField::RxFreq), c.rx);
        } else {
            // A refused paste must hand back the target system unchanged.
            EXPECT_EQ(pasted.system, target);
        }
    }
}

// This runs a CTCSS copy and a DCS copy against a DCS channel, a CTCSS channel, a channel without
// users and channel 3, which is never set.
TEST(CopyPaste, UserPastedThroughTheUserEditCommandsRules) {
    const std::string model = "KVR-B0";
    RepeaterSystem system = SystemOf(model);
    // Channel 0: one DCS user; channel 1: one CTCSS user; channel 2: no users.
    RepeaterChannel dcs = PlainChannel(model, "146.520000");
    // DCS decode is on with both of the channel's own-code flags off, so the DCS user in slot 4
    // uses the listed code "023".
    dcs.SetUser(4, UserWithReceive(4, Words::Dcs, "023"));
    dcs.SetField(ChannelField::DcsDecode, Words::Yes);
    dcs.SetField(ChannelField::RxUserDcs, Words::No);
    dcs.SetField(ChannelField::TxUserDcs, Words::No);
    system.SetChannel(0, dcs);
    RepeaterChannel ctcss = PlainChannel(model, "147.000000");
    ctcss.SetUser(0, UserWithReceive(0, Words::Ctcss, CtcssTones[5]));
    ctcss.SetField(ChannelField::CtcssDecode, Words::Yes);
    system.SetChannel(1, ctcss);
    system.SetChannel(2, PlainChannel(model, "145.000000"));

    // Both copies are taken before any paste. Case holds them by reference, so they must outlive
    // the cases vector.
    const ClipboardContent dcsUser = Parsed(ExactFormOfUser(system, 0, 4));
    const ClipboardContent ctcssUser = Parsed(ExactFormOfUser(system, 1, 0));
    struct Case {
        const char* what;
        const ClipboardContent& content;
        int channel, slot;
        std::string refusal;  // empty: pasted
    };
    // A second user on a DCS channel is refused, while replacing its only user in slot 4 is
    // accepted. A user pasted onto channel 3 is refused because that channel is not in use.
    const std::vector<Case> cases = {
        {"second user on a DCS channel", ctcssUser, 0, 9, "DCS Decode only allows 1 user."},
        {"over the DCS channel's own user", ctcssUser, 0, 4, ""},
        {"onto a channel without users", dcsUser, 2, 7, ""},
        {"CTCSS user beside a CTCSS user", ctcssUser, 1, 1, ""},
        {"onto an empty channel", dcsUser, 3, 0, "Paste a user onto a slot of a channel in use."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each paste starts from the same unmodified system, so the cases do not affect one
        // another.
        const PasteResult pasted = PasteUser(system, c.channel, c.slot, c.content);
        EXPECT_EQ(pasted.refusal, c.refusal);
        if (!c.refusal.empty()) {
            EXPECT_EQ(pasted.system, system);
            continue;
        }
        const RepeaterUser& user = pasted.system.User(c.channel, c.slot);
        // The pasted user's Slot field is rewritten to the target slot's text, not kept from the
        // copy.
        EXPECT_EQ(user.Field(UserField::Slot), RepeaterUser::SlotText(c.slot));
        // The user editor drops the spaces the image pads a name with.
        EXPECT_EQ(user.Field(UserField::UserId), "W1AW");
        // The receive type, receive code and transmit type come through exactly as copied.
        for (const UserField field : {UserField::RxType, UserField::RxCode, UserField::TxType})
            EXPECT_EQ(user.Field(field), c.content.User().Field(field));
        // The channel's decode fields follow the pasted user.
        const bool dcsReceive = user.Field(UserField::RxType) == Words::Dcs;
        // DCS Decode becomes Yes exactly when the pasted user receives DCS. For example, the CTCSS
        // user over slot 4 of channel 0 turns it to No.
        EXPECT_EQ(pasted.system.Channel(c.channel).Field(ChannelField::DcsDecode),
                  dcsReceive ? Words::Yes : Words::No);
    }
}

// A KVR-B0 whose channel 1 has, in slot 4, a user receiving the DCS code 017
// of its own (not a listed code), and whose channel 3 is in use without users.
// `transmitCode` is the transmit code of its own the channel keeps, "" for none.
RepeaterSystem OwnCodeUserInChannelOne(const std::string& transmitCode) {
    const std::string model = "KVR-B0";
    RepeaterSystem system = SystemOf(model);
    RepeaterChannel source = PlainChannel(model, "146.520000");
    // The user receives DCS "017" flagged as user-defined, the code that is not a listed one.
    RepeaterUser user = UserWithReceive(4, Words::Dcs, "017");
    user.SetField(UserField::RxUserDefined, Words::Yes);
    source.SetUser(4, user);
    source.SetField(ChannelField::DcsDecode, Words::Yes);
    // The channel records that code in its own-code fields. UserDcsSlot "4" names the user's slot,
    // and that slot and the user must agree.
    source.SetField(ChannelField::RxUserDcs, Words::Yes);
    source.SetField(ChannelField::UserDcsSlot, "4");
    source.SetField(ChannelField::RxUserDcsCode, "017");
    // The transmit own-code flag is set only when a code is given, and TxUserDcsCode is left
    // untouched otherwise.
    source.SetField(ChannelField::TxUserDcs, transmitCode.empty() ? Words::No : Words::Yes);
    if (!transmitCode.empty()) source.SetField(ChannelField::TxUserDcsCode, transmitCode);
    system.SetChannel(0, source);
    system.SetChannel(2, PlainChannel(model, "145.000000"));
    return system;
}

TEST(CopyPaste, UserWithTheChannelsOwnDcsCodeTakesItToItsNewChannel) {
    const RepeaterSystem system = OwnCodeUserInChannelOne("");

    // The user from channel 0, slot 4 is pasted into slot 7 of channel 2, which has no users.
    const PasteResult pasted = PasteUser(system, 2, 7, Parsed(ExactFormOfUser(system, 0, 4)));
    ASSERT_TRUE(pasted.Applied()) << pasted.refusal;
    const RepeaterChannel& target = pasted.system.Channel(2);
    EXPECT_EQ(target.User(7).Field(UserField::RxCode), "017");
    EXPECT_EQ(target.Field(ChannelField::RxUserDcs), Words::Yes);
    // The channel's own-code slot follows the user to its new slot, "4" becoming "7", and the
    // receive code 017 moves with it.
    EXPECT_EQ(target.Field(ChannelField::UserDcsSlot), "7");
    EXPECT_EQ(target.Field(ChannelField::RxUserDcsCode), "017");
}

TEST(CopyPaste, ACarrierOnlyUserPastesWhileItsChannelKeepsATransmitCodeOfItsOwn) {
    // The user once transmitted a code of its own, then carrier only: the
    // channel still keeps the code, which the user editor does not show.
    const RepeaterSystem system = OwnCodeUserInChannelOne("123");

    // The channel keeps the transmit code "123" while its user transmits carrier only.
    const PasteResult pasted = PasteUser(system, 2, 7, Parsed(ExactFormOfUser(system, 0, 4)));
    ASSERT_TRUE(pasted.Applied()) << pasted.refusal;
    // The pasted user still transmits "CSQ" with an empty code, so the channel's leftover code
    // does not travel with the user.
    EXPECT_EQ(pasted.system.User(2, 7).Field(UserField::TxType), "CSQ");
    EXPECT_EQ(pasted.system.User(2, 7).Field(UserField::TxCode), "");
    // The whole channel, leftover code included, must also paste.
    const PasteResult channel = PasteChannel(system, 2, Parsed(ExactFormOfChannel(system, 0)));
    ASSERT_TRUE(channel.Applied()) << channel.refusal;
}

// A copy of `channel` of a KVR-B0 configuration whose user records are all `fill`.
std::string CopyWithUserRecordsOf(const RepeaterChannel& channel, char fill) {
    // The channel is placed at channel 1 of an empty KVR-B0 and copied.
    RepeaterSystem system = SystemOf("KVR-B0");
    system.SetChannel(1, channel);
    std::string bytes = ExactFormOfChannel(system, 1);
    // The channel area is the form's last kChannelAreaSize bytes, and the user records begin
    // kUserAreaOffset into it.
    const std::size_t users = bytes.size() - kChannelAreaSize + kUserAreaOffset;
    // All 24 user records, slots 0 to 23, are overwritten with `fill`.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(users),
              bytes.begin() + static_cast<std::ptrdiff_t>(users + 24 * kUserRecordSize), fill);
    return bytes;
}

// A channel copy pastes only when each of its users would pass the user editor. A refusal names
// the first failing slot as two digits.
TEST(CopyPaste, AChannelPastesOnlyWithUsersTheUserEditorAccepts) {
    const RepeaterChannel plain = PlainChannel("KVR-B0", "146.520000");
    // Copies the plain channel with one CTCSS user in `slot`, overwrites one field with `text`,
    // and returns the channel's exact form.
    auto withUser = [&plain](int slot, UserField field, const std::string& text) {
        RepeaterChannel channel = plain;
        RepeaterUser user = UserWithReceive(slot, Words::Ctcss, CtcssTones[3]);
        user.SetField(field, text);
        channel.SetUser(slot, user);
        RepeaterSystem system = SystemOf("KVR-B0");
        system.SetChannel(1, channel);
        return ExactFormOfChannel(system, 1);
    };
    // Transmitting a code of its own that the channel record no longer keeps.
    RepeaterChannel ownCode = plain;
    // This user transmits DCS "017" as user-defined. The channel from PlainChannel does not set
    // the own-code fields for it.
    RepeaterUser own = UserWithReceive(5, Words::Ctcss, CtcssTones[3]);
    own.SetField(UserField::TxType, Words::Dcs);
    own.SetField(UserField::TxCode, "017");
    own.SetField(UserField::TxInvert, Words::No);
    own.SetField(UserField::TxUserDefined, Words::Yes);
    ownCode.SetUser(5, own);
    RepeaterSystem ownCodeSystem = SystemOf("KVR-B0");
    ownCodeSystem.SetChannel(1, ownCode);
    struct Case {
        const char* what;
        std::string copy;
        std::string refusal;  // empty: pasted as it is
    };
    // With every record set to 0xFF, the refusal names slot 00, the lowest slot. A hold time of
    // 10000 is refused, while 9999 is accepted.
    const std::vector<Case> cases = {
        {"every user record 0xFF", CopyWithUserRecordsOf(plain, '\xFF'),
         "User slot 00: The character 0xFF cannot be typed into User ID."},
        {"a space in a user ID", withUser(7, UserField::UserId, "AL ICE"),
         "User slot 07: The character ' ' cannot be typed into User ID."},
        {"a hold time the editor refuses", withUser(3, UserField::TxHoldTime, "10000"),
         "User slot 03: The Tx Hold Time must be between 0 and 9,999 milliseconds."},
        {"a user the editor accepts", withUser(3, UserField::TxHoldTime, "9999"), ""},
        {"a code of its own", ExactFormOfChannel(ownCodeSystem, 1), ""},
    };
    const RepeaterSystem target = SystemOf("KVR-B0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case pastes onto channel 6 of the same empty KVR-B0.
        const PasteResult pasted = PasteChannel(target, 6, Parsed(c.copy));
        EXPECT_EQ(pasted.refusal, c.refusal);
        if (c.refusal.empty()) {
            // Only the bytes after the first 12 are compared. Those 12 hold the signature,
            // version, kind, slot, model and a reserved byte, as the malformed-form cases probe
            // them.
            EXPECT_EQ(ExactFormOfChannel(pasted.system, 6).substr(12), c.copy.substr(12));
        } else {
            EXPECT_EQ(pasted.system, target);
        }
    }
}

TEST(CopyPaste, PasteOfTheWrongKindIsRefusedAndTargetsInUseAreTold) {
    RepeaterSystem system = SystemOf("KVR-B0");
    system.SetChannel(0, PlainChannel("KVR-B0", "146.520000"));
    system.SetUser(0, 2, UserWithReceive(2, Words::Ctcss, CtcssTones[0]));
    // A channel form offered to a user paste, or a user form offered to a channel paste, is not
    // applied.
    EXPECT_FALSE(PasteUser(system, 0, 3, Parsed(ExactFormOfChannel(system, 0))).Applied());
    EXPECT_FALSE(PasteChannel(system, 1, Parsed(ExactFormOfUser(system, 0, 2))).Applied());
    // The in-use checks tell which targets already hold data: channel 0 and slot 2 of it do, while
    // channel 1 and slot 3 do not.
    EXPECT_TRUE(ChannelPasteTargetInUse(system, 0));
    EXPECT_FALSE(ChannelPasteTargetInUse(system, 1));
    EXPECT_TRUE(UserPasteTargetInUse(system, 0, 2));
    EXPECT_FALSE(UserPasteTargetInUse(system, 0, 3));
}

// Removes one "\r\n" at a time while the text ends in two line breaks. For example,
// "a\r\n\r\n\r\n" becomes "a\r\n\r\n" and then "a\r\n", so exactly one line ending is kept.
std::string WithoutTrailingEmptyLines(std::string text) {
    while (text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0)
        text.erase(text.size() - 2);
    return text;
}

// Twenty random channels at channel 6 of a KVR-A1, from a fixed seed.
TEST(CopyPaste, PlainTextFormsAreTheExportsCsvLines) {
    kvrtest::RandomConfiguration random(99);
    for (int n = 0; n < 20; ++n) {
        RepeaterSystem system = SystemOf("KVR-A1");
        system.SetChannel(6, random.NextChannel(6, "KVR-A1"));
        const std::string exported = BuildExport(system, true);
        // A channel's plain text equals the whole export of its one-channel system with the blank
        // lines at its end removed.
        EXPECT_EQ(PlainTextOfChannel(system, 6), WithoutTrailingEmptyLines(exported));
        // It reads back as a listing of that one channel.
        const CsvListing listing = ReadCsvListing(PlainTextOfChannel(system, 6));
        EXPECT_TRUE(listing.problems.empty());
        ASSERT_EQ(listing.channels.size(), 1u);

        for (int slot = 0; slot < RepeaterUser::kSlotCount; ++slot) {
            if (system.User(6, slot).IsEmpty()) continue;
            // A user's plain text is a title line followed by the user's line, and both must
            // appear in the export.
            const std::string text = PlainTextOfUser(system, 6, slot);
            // The user title line, then the user's own line from the export.
            const std::size_t titleEnd = text.find("\r\n");
            ASSERT_NE(titleEnd, std::string::npos);
            const std::string userLine = text.substr(titleEnd + 2);
            // The user line must appear right after a line break, so it matches a whole export
            // line and not the tail of a longer one.
            EXPECT_NE(exported.find("\r\n" + userLine), std::string::npos) << userLine;
            // The first "\r\n" is the last two characters, so the user part is exactly one line.
            EXPECT_EQ(userLine.find("\r\n"), userLine.size() - 2);
            EXPECT_EQ(exported.find(text.substr(0, titleEnd + 2)) != std::string::npos, true);
        }
    }
}

TEST(CopyPaste, MalformedExactFormsAreRefused) {
    RepeaterSystem system = SystemOf("KVR-A1");
    system.SetChannel(2, PlainChannel("KVR-A1", "440.000000"));
    system.SetUser(2, 5, UserWithReceive(5, Words::Ctcss, CtcssTones[0]));
    const std::string channel = ExactFormOfChannel(system, 2);
    const std::string user = ExactFormOfUser(system, 2, 5);
    // Takes the bytes by value and overwrites one byte, so each case changes a single byte of an
    // otherwise valid form.
    const auto with = [](std::string bytes, std::size_t at, char value) {
        bytes[at] = value;
        return bytes;
    };
    const std::string notOurs = "The clipboard does not hold a channel or user copied here.";
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    // Most faults give the same "not ours" text. Only an empty clipboard, another version, an
    // unknown model, an all-zero channel and a slot the system leaves empty get their own
    // messages.
    const std::vector<Case> cases = {
        {"nothing", "", "The clipboard holds nothing to paste."},
        {"plain text", PlainTextOfChannel(system, 2), notOurs},
        {"one byte short", channel.substr(0, channel.size() - 1), notOurs},
        {"one byte more", channel + '\0', notOurs},
        {"wrong signature", with(channel, 0, 'k'), notOurs},
        {"other version", with(channel, 7, 2),
         "The clipboard holds a copy from another version of this program."},
        {"unknown kind", with(channel, 8, 'X'), notOurs},
        {"channel with a slot", with(channel, 9, 0), notOurs},
        {"user slot 24", with(user, 9, 24), notOurs},
        {"user without a slot", with(user, 9, static_cast<char>(0xFF)), notOurs},
        {"reserved byte set", with(channel, 11, 1), notOurs},
        {"unknown model", with(channel, 10, 10), "The copied channel names no known model."},
        {"empty channel", channel.substr(0, 12) + std::string(768, '\0'),
         "The copied channel is empty."},
        {"empty user slot", with(user, 9, 6), "The copied user slot is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParsedClipboard parsed = ParseExactForm(c.bytes);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error, c.error);
    }
    // The untouched forms parse, so each refusal above comes from the one changed byte.
    EXPECT_TRUE(ParseExactForm(channel).ok);
    EXPECT_TRUE(ParseExactForm(user).ok);
}

}  // namespace
}  // namespace kvr
