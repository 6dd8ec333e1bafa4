/*
 * Generates random repeater configurations from one seeded Mersenne Twister, so a seed yields the
 * same sequence of systems as long as the draws keep their order. NextSystem picks the model first
 * and hands it to NextChannel, which draws each channel field in turn and then calls StoreUser a
 * few times. StoreUser writes a user into a slot and then sets the channel's decode and user-DCS
 * fields to match that user. Frequencies come from the model's band through RangeFor and BandOf,
 * either on a standard step or from a splinter search that the library must reproduce exactly.
 */
#pragma once
// Seeded random configurations of the kind the editors produce: a model from the
// table, channels with in-range frequencies on standard steps (and accepted splinter
// frequencies), numbers in their editor ranges, and users with the channel's DCS fields
// set the way the user edit command sets them.

#include <cstdint>
#include <random>
#include <string>

#include "image/FreqBand.h"
#include "model/RepeaterSystem.h"
#include "model/ValueTables.h"

namespace kvrtest {

class RandomConfiguration {
  public:
    explicit RandomConfiguration(std::uint32_t seed) : random_(seed) {}

    kvr::RepeaterSystem NextSystem() {
        kvr::RepeaterSystem system;
        system.Reset();
        // Mostly a model of the table; now and then none, as before the system editor ran.
        const int row = Number(-1, kvr::kModelCount - 1);
        system.SetField(kvr::SystemField::Model,
                        row < 0 ? "" : kvr::ModelNames[static_cast<std::size_t>(row)].storedWord);
        system.SetField(
            kvr::SystemField::Password,
            Text("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 0, 10));
        for (int j = 0; j < kvr::RepeaterChannel::kChannelCount; ++j) {
            // About two channels in three are filled; the rest keep the state Reset gave them. The
            // model is read back from the system so each channel's frequencies follow the model
            // just stored.
            if (Chance(2, 3)) system.SetChannel(j, NextChannel(j, system.Model()));
        }
        return system;
    }

    kvr::RepeaterChannel NextChannel(int number, const std::string& model) {
        using kvr::ChannelField;
        kvr::RepeaterChannel channel;
        channel.Reset(number);
        channel.SetField(ChannelField::Name, Text(kUpperDigits + std::string(" "), 0, 16));
        channel.SetField(ChannelField::RxFreq, Frequency(model, true));
        channel.SetField(ChannelField::TxFreq, Frequency(model, false));
        channel.SetField(ChannelField::Spacing, Pick(kvr::SpacingWords));
        channel.SetField(ChannelField::TxPower, NumberText(0, 995));
        channel.SetField(ChannelField::BroadcastId, Text(kUpperDigits + std::string("/"), 0, 8));
        channel.SetField(ChannelField::MorseRate, std::to_string(Number(10, 25)));
        channel.SetField(ChannelField::BroadcastInterval, NumberText(0, 255));
        channel.SetField(ChannelField::RemoteCode, RemoteCode());
        channel.SetField(ChannelField::TxTimeout, NumberText(0, 999));
        channel.SetField(ChannelField::CsqRepeat, Pick(kvr::CsqRepeatWords));
        channel.SetField(ChannelField::FanMode, Pick(kvr::FanWords));
        channel.SetField(ChannelField::CosMode, Pick(kvr::CosWords));
        channel.SetField(ChannelField::BroadcastMode, Pick(kvr::BroadcastWords));
        channel.SetField(ChannelField::CourtesyDelay, NumberText(0, 65535));
        channel.SetField(ChannelField::PreEmphasis, Pick(kvr::OnOffWords));
        // Slots are drawn with repetition, so six draws can fill fewer than six slots; a later
        // user in a slot replaces the earlier one, and its DCS settings win on the channel.
        const int users = Number(0, 6);
        for (int n = 0; n < users; ++n)
            StoreUser(channel, Number(0, kvr::RepeaterUser::kSlotCount - 1));
        return channel;
    }

  private:
    static constexpr const char* kUpperDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr const char* kOctal = "01234567";

    struct Range {
        std::int32_t low, high;
    };

    // Both ends are inclusive. Every random value in the class comes from here, so adding or
    // reordering calls changes what each seed produces.
    int Number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True in inCases of ofCases cases; e.g. Chance(1, 5) is true only when Number(1, 5) gives 1.
    bool Chance(int inCases, int ofCases) { return Number(1, ofCases) <= inCases; }

    template <typename List>
    const char* Pick(const List& words) {
        return words[static_cast<std::size_t>(Number(0, static_cast<int>(words.size()) - 1))];
    }

    // The length is drawn first, then each character; with minLength 0 the text may be empty.
    std::string Text(const std::string& alphabet, int minLength, int maxLength) {
        std::string text;
        const int length = Number(minLength, maxLength);
        for (int i = 0; i < length; ++i) {
            text += alphabet[static_cast<std::size_t>(
                Number(0, static_cast<int>(alphabet.size()) - 1))];
        }
        return text;
    }

    // The number edits store what was typed: mostly plain numbers, sometimes leading
    // zeros or an empty text, which both count as numbers.
    std::string NumberText(int low, int high) {
        const int kind = Number(0, 9);
        if (kind == 0) return "";
        // One case in ten gives a leading zero on a number up to high / 10; e.g. high 255 gives
        // texts from 00 to 025.
        if (kind == 1) return "0" + std::to_string(Number(low, high / 10));
        return std::to_string(Number(low, high));
    }

    std::string RemoteCode() {
        std::string code;
        do code = Text("0123456789", 4, 4);
        while (code == "7319");  // reserved for remote rebooting
        return code;
    }

    // Ranges are in hertz, with both ends allowed.
    static Range BandOf(const std::string& word) {
        if (word == "UHF") return {400'000'000, 470'000'000};
        if (word == "A2") return {450'000'000, 520'000'000};
        if (word == "220") return {222'000'000, 224'995'000};
        return {136'000'000, 174'000'000};  // VHF, and any band for a model not in the table
    }

    static Range RangeFor(const std::string& model, bool isRx) {
        const struct {
            const char* model;
            const char* rx;
            const char* tx;
        } rows[] = {
            {"KVR-A1", "UHF", "UHF"}, {"KVR-A2", "A2", "A2"},   {"KVR-B0", "VHF", "VHF"},
            {"KVR-M1", "220", "220"}, {"KVR-AB", "UHF", "VHF"}, {"KVR-BA", "VHF", "UHF"},
            {"KVR-MA", "220", "UHF"}, {"KVR-MB", "220", "VHF"}, {"KVR-AM", "UHF", "220"},
            {"KVR-BM", "VHF", "220"},
        };
        for (const auto& row : rows) {
            if (model == row.model) return BandOf(isRx ? row.rx : row.tx);
        }
        // Models missing from the rows, the empty model included, fall back to the VHF band.
        return BandOf("");
    }

    std::string Frequency(const std::string& model, bool isRx) {
        const Range range = RangeFor(model, isRx);
        // Only a system without a model gets this all-zero text, one time in ten, before any band
        // applies.
        if (model.empty() && Chance(1, 10)) return "000.000000";  // unchecked default
        // One time in five a splinter frequency is tried; when the search finds none, the stepped
        // frequency below is used instead.
        if (Chance(1, 5)) {
            const std::int32_t splinter = Splinter(model, isRx, range);
            if (splinter != 0) return kvr::HzToFreqText(splinter);
        }
        static constexpr std::int32_t kTxSteps[] = {12'500, 10'000, 6'250};
        static constexpr std::int32_t kRxSteps[] = {12'500, 10'000, 6'250, 5'000, 2'500};
        const std::int32_t step = isRx ? kRxSteps[Number(0, 4)] : kTxSteps[Number(0, 2)];
        // first rounds the low edge up and last rounds the high edge down to whole steps, so the
        // result stays inside the band; e.g. the 220 band with a 12,500 Hz step gives first 17,760
        // and last 17,999, that is 222,000,000 to 224,987,500 Hz.
        const std::int32_t first = (range.low + step - 1) / step;
        const std::int32_t last = range.high / step;
        return kvr::HzToFreqText(step * Number(first, last));
    }

    // A frequency the channel editor ends up accepting after offering splinter
    // frequencies: one that its own search reproduces exactly. 0 when none is found.
    std::int32_t Splinter(const std::string& model, bool isRx, Range range) {
        const kvr::ModelRow* row = kvr::FindModel(model);
        const bool highBand = row != nullptr && row->highBand;
        // The search starts at any hertz value in the band. Each round asks StepClass about it,
        // and while the class is 2 the value is replaced by the frequency of the splinter setting
        // found for it.
        std::int32_t hz = Number(range.low, range.high);
        for (int offer = 0; offer < 4; ++offer) {
            const bool inRange = hz >= range.low && hz <= range.high;
            // Leaving class 2 on the first round gives 0, since the random start was never offered
            // splinters; after at least one replacement, the value is accepted if it is still in
            // the band.
            if (kvr::StepClass(hz, isRx) != 2) return offer > 0 && inRange ? hz : 0;
            const std::int32_t nearest =
                kvr::SettingFrequency(kvr::FindSplinterSetting(hz, isRx, highBand), isRx, highBand);
            // A setting that maps back to the same frequency is a fixed point of the search, the
            // value the editor keeps.
            if (nearest == hz) return inRange ? hz : 0;
            hz = nearest;
        }
        // Four rounds without settling give up.
        return 0;
    }

    // Half the time the code is user-defined octal text of minDigits to 3 digits, which with
    // minDigits 0 can be empty; otherwise it is a code from the DCS table. The flag goes back
    // through userDefined so the caller can mirror it on the channel.
    std::string DcsOrUserDefined(bool& userDefined, int minDigits) {
        userDefined = Chance(1, 2);
        if (userDefined) return Text(kOctal, minDigits, 3);
        return kvr::DcsCodes[static_cast<std::size_t>(Number(0, kvr::kDcsCodeCount - 1))];
    }

    // A user as the user editor returns it, stored the way the user edit command does.
    void StoreUser(kvr::RepeaterChannel& channel, int slot) {
        using kvr::UserField;
        kvr::RepeaterUser user;
        // Reset with the slot number comes first, so any field not set below keeps its reset
        // value, such as TxUserDefined when transmit is CSQ.
        user.Reset(slot);
        user.SetField(UserField::UserId, Text(kUpperDigits + std::string("-."), 0, 8));
        user.SetField(UserField::Active, Pick(kvr::ActiveWords));
        bool rxUserDefined = false;
        if (Chance(1, 2)) {
            user.SetField(UserField::RxType, "CTCSS");
            user.SetField(
                UserField::RxCode,
                kvr::CtcssTones[static_cast<std::size_t>(Number(0, kvr::kCtcssToneCount - 1))]);
            user.SetField(UserField::RxInvert, "N/A");
        } else {
            user.SetField(UserField::RxType, "DCS");
            // At least one digit: an empty code would leave the slot empty.
            user.SetField(UserField::RxCode, DcsOrUserDefined(rxUserDefined, 1));
            user.SetField(UserField::RxInvert, Chance(1, 2) ? "YES" : "NO");
        }
        user.SetField(UserField::RxUserDefined, rxUserDefined ? "YES" : "NO");
        bool txUserDefined = false;
        // Transmit is CSQ, CTCSS or DCS, each one time in three; only DCS may be user-defined.
        const int tx = Number(0, 2);
        if (tx == 0) {
            user.SetField(UserField::TxType, "CSQ");
            user.SetField(UserField::TxInvert, "N/A");
        } else if (tx == 1) {
            user.SetField(UserField::TxType, "CTCSS");
            user.SetField(
                UserField::TxCode,
                kvr::CtcssTones[static_cast<std::size_t>(Number(0, kvr::kCtcssToneCount - 1))]);
            user.SetField(UserField::TxInvert, "N/A");
            user.SetField(UserField::TxUserDefined, "NO");
        } else {
            user.SetField(UserField::TxType, "DCS");
            user.SetField(UserField::TxCode, DcsOrUserDefined(txUserDefined, 0));
            user.SetField(UserField::TxInvert, Chance(1, 2) ? "YES" : "NO");
            user.SetField(UserField::TxUserDefined, txUserDefined ? "YES" : "NO");
        }
        user.SetField(UserField::Courtesy, Pick(kvr::CourtesyWords));
        user.SetField(UserField::TxHoldTime, NumberText(0, 9999));
        user.SetField(UserField::ToneInTail, Pick(kvr::ToneInTailWords));
        // Fresh from the editor the airtime is empty; read from a repeater it holds numbers.
        if (Chance(1, 2)) {
            user.SetField(UserField::AirMinutes, std::to_string(Number(0, 65535)));
            user.SetField(UserField::AirSeconds, std::to_string(Number(0, 255)));
        }
        channel.SetUser(slot, user);

        using kvr::ChannelField;
        // The channel's decode switches follow the receive type of the user just stored: one on
        // and the other off.
        if (user.Field(UserField::RxType) == "CTCSS") {
            channel.SetField(ChannelField::CtcssDecode, "YES");
            channel.SetField(ChannelField::DcsDecode, "NO");
        } else {
            channel.SetField(ChannelField::DcsDecode, "YES");
            channel.SetField(ChannelField::CtcssDecode, "NO");
            if (rxUserDefined) {
                channel.SetField(ChannelField::RxUserDcs, "YES");
                // The channel records which slot holds the user-defined receive code, along with
                // the code itself.
                channel.SetField(ChannelField::UserDcsSlot, std::to_string(slot));
                channel.SetField(ChannelField::RxUserDcsCode, user.Field(UserField::RxCode));
            } else {
                channel.SetField(ChannelField::RxUserDcs, "NO");
            }
        }
        if (user.Field(UserField::TxType) == "DCS") {
            channel.SetField(ChannelField::TxUserDcs, txUserDefined ? "YES" : "NO");
            // When the transmit code comes from the table, TxUserDcsCode keeps whatever an earlier
            // user or Reset left.
            if (txUserDefined)
                channel.SetField(ChannelField::TxUserDcsCode, user.Field(UserField::TxCode));
        }
    }

    // Seeded once in the constructor; its state is the only thing shared between calls.
    std::mt19937 random_;
};

}  // namespace kvrtest
