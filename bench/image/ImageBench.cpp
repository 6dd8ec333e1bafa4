// Cost of the image conversions that run on the GUI thread for Open, Save, Read and
// Program, and of the splinter search that the channel editor runs on OK.

#include <benchmark/benchmark.h>

#include "image/FreqBand.h"
#include "image/ImageCodec.h"
#include "model/ValueTables.h"

namespace {

using namespace kvr;

// All 16 channels and all 24 users in use, as a full repeater would be.
RepeaterSystem FullSystem() {
    // Reset comes first, so any field not set below keeps the value Reset gives it.
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Model, "KVR-A1");
    system.SetField(SystemField::Password, "SECRET");
    // Every one of the kChannelCount channels gets every one of the kSlotCount users, so the
    // encoder works on the largest configuration these loops can build.
    for (int j = 0; j < RepeaterChannel::kChannelCount; ++j) {
        RepeaterChannel channel;
        channel.Reset(j);
        channel.SetField(ChannelField::RxFreq, "446.500000");
        channel.SetField(ChannelField::TxFreq, "451.512500");
        channel.SetField(ChannelField::Spacing, "12.5 kHz");
        channel.SetField(ChannelField::TxPower, "100");
        channel.SetField(ChannelField::BroadcastId, "W1AW");
        channel.SetField(ChannelField::MorseRate, "20");
        channel.SetField(ChannelField::BroadcastInterval, "15");
        channel.SetField(ChannelField::RemoteCode, "4826");
        channel.SetField(ChannelField::TxTimeout, "240");
        channel.SetField(ChannelField::CtcssDecode, "YES");
        for (int k = 0; k < RepeaterUser::kSlotCount; ++k) {
            RepeaterUser user;
            user.Reset(k);
            user.SetField(UserField::Active, "YES");
            user.SetField(UserField::RxType, "CTCSS");
            // Each slot takes its receive tone from CtcssTones by slot index, so the users differ
            // from one another; CtcssTones must hold at least kSlotCount entries.
            user.SetField(UserField::RxCode, CtcssTones[static_cast<std::size_t>(k)]);
            user.SetField(UserField::RxInvert, "N/A");
            user.SetField(UserField::TxType, "CTCSS");
            user.SetField(UserField::TxCode, "100.0");
            user.SetField(UserField::TxInvert, "N/A");
            user.SetField(UserField::Courtesy, "500 Hz");
            user.SetField(UserField::TxHoldTime, "250");
            user.SetField(UserField::AirMinutes, "300");
            user.SetField(UserField::AirSeconds, "12");
            // All users are put into the channel before SetChannel below, so the channel handed to
            // the system already carries them.
            channel.SetUser(k, user);
        }
        system.SetChannel(j, channel);
    }
    return system;
}

void EncodeFullImage(benchmark::State& state) {
    // The system is built once, outside the timed loop, and the same image buffer is reused, so
    // only EncodeImage is measured.
    const RepeaterSystem system = FullSystem();
    RepeaterImage image{};
    for (auto _ : state) {
        EncodeImage(system, image);
        // Without this the encoded image is never read, and the compiler could drop the encode.
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(EncodeFullImage)->Unit(benchmark::kMicrosecond);

void DecodeFullImage(benchmark::State& state) {
    RepeaterImage image{};
    // The image is encoded once before timing; each iteration then decodes into a newly reset
    // system, so every decode starts from the same state, and the reset is counted in the time.
    EncodeImage(FullSystem(), image);
    for (auto _ : state) {
        RepeaterSystem system;
        system.Reset();
        DecodeImage(system, image);
        benchmark::DoNotOptimize(system);
    }
}
BENCHMARK(DecodeFullImage)->Unit(benchmark::kMicrosecond);

// Open followed by Save: the whole path a user waits for.
void DecodeThenEncodeFullImage(benchmark::State& state) {
    RepeaterImage image{};
    EncodeImage(FullSystem(), image);
    RepeaterImage again{};
    for (auto _ : state) {
        RepeaterSystem system;
        system.Reset();
        DecodeImage(system, image);
        // The result goes into a second buffer, so the source image stays the same on every
        // iteration.
        EncodeImage(system, again);
        benchmark::DoNotOptimize(again);
    }
}
BENCHMARK(DecodeThenEncodeFullImage)->Unit(benchmark::kMicrosecond);

void SplinterSearch(benchmark::State& state) {
    // The text is converted once, before timing, so only FindSplinterSetting is measured.
    const std::int32_t hz = FreqTextToHz("146.521000");
    for (auto _ : state) benchmark::DoNotOptimize(FindSplinterSetting(hz, true, false));
}
BENCHMARK(SplinterSearch)->Unit(benchmark::kMicrosecond);

// Every channel on a splinter frequency in both directions: the slowest image to encode.
void EncodeImageOfSplinterFrequencies(benchmark::State& state) {
    // Each channel is copied out, given new receive and transmit texts, and put back; the model is
    // changed as well.
    RepeaterSystem system = FullSystem();
    system.SetField(SystemField::Model, "KVR-B0");
    for (int j = 0; j < RepeaterChannel::kChannelCount; ++j) {
        RepeaterChannel channel = system.Channel(j);
        channel.SetField(ChannelField::RxFreq, "146.520996");
        channel.SetField(ChannelField::TxFreq, "146.520993");
        system.SetChannel(j, channel);
    }
    RepeaterImage image{};
    for (auto _ : state) {
        EncodeImage(system, image);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(EncodeImageOfSplinterFrequencies)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs every benchmark registered above and reports each in microseconds.
BENCHMARK_MAIN();
