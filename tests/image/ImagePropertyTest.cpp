// Seeded random properties of the image codec over many configurations and images.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "RandomConfiguration.h"
#include "image/ImageCodec.h"

namespace kvr {
namespace {

constexpr int kConfigurations = 2000;
constexpr int kImages = 1500;

RepeaterImage Encoded(const RepeaterSystem& system) {
    RepeaterImage image{};
    EncodeImage(system, image);
    return image;
}

RepeaterImage Reencoded(const RepeaterImage& image) {
    RepeaterSystem system;
    system.Reset();
    DecodeImage(system, image);
    return Encoded(system);
}

std::string FirstDifference(const RepeaterImage& a, const RepeaterImage& b) {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin());
    if (at.first == a.end()) return "none";
    return "byte " + std::to_string(at.first - a.begin()) + ": " + std::to_string(*at.first) +
           " then " + std::to_string(*at.second);
}

TEST(ImageProperty, EditorConfigurationsSurviveDecodeAndEncodeByteForByte) {
    kvrtest::RandomConfiguration random(20240611);
    for (int n = 0; n < kConfigurations; ++n) {
        const RepeaterSystem system = random.NextSystem();
        const RepeaterImage first = Encoded(system);
        const RepeaterImage second = Reencoded(first);
        ASSERT_EQ(first, second) << "case " << n << ", model '" << system.Model() << "', "
                                 << FirstDifference(first, second);
    }
}

// Random bytes; in about half the images the model byte, the reference words and the
// count words are made plausible so that channel records are accepted, frequencies land
// in and near the bands (on fixed steps and on splinter references) and users are decoded.
RepeaterImage RandomImage(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    RepeaterImage image;
    for (std::uint8_t& b : image) b = static_cast<std::uint8_t>(byte(random));
    if (byte(random) < 128) return image;

    image[11] = static_cast<std::uint8_t>(byte(random) % 12);
    static constexpr int kFixedReferences[] = {2048, 2560, 4096, 5120, 10240};
    for (int j = 0; j < 16; ++j) {
        std::uint8_t* record = image.data() + ChannelAreaOffset(j);
        for (const std::size_t reference : {std::size_t{0}, std::size_t{10}}) {
            const int step = 6251 + byte(random) * 14;  // a splinter reference
            const int word =
                byte(random) < 128 ? kFixedReferences[byte(random) % 5] : 2 * (12'800'000 / step);
            record[reference] = static_cast<std::uint8_t>(word & 0xFF);
            record[reference + 1] = static_cast<std::uint8_t>(word >> 8);
            record[reference + 3] = static_cast<std::uint8_t>(byte(random) % 8);  // count high byte
        }
    }
    return image;
}

// Decoding normalises an image (empty slots get their default names, frequencies their
// nearest synthesizer setting, out-of-table bytes their chosen meaning), so the first
// re-encodings may change it; a splinter frequency that a new search does not reproduce
// takes one round more. After that the image must stay as it is.
TEST(ImageProperty, AnyImageDecodesAndReencodesToAFixedPoint) {
    constexpr int kMostRounds = 3;
    std::mt19937 random(424242);
    for (int n = 0; n < kImages; ++n) {
        RepeaterImage image = RandomImage(random);
        int rounds = 0;
        for (RepeaterImage next = Reencoded(image); next != image; next = Reencoded(image)) {
            image = next;
            ASSERT_LE(++rounds, kMostRounds) << "image " << n;
        }
    }
}

}  // namespace
}  // namespace kvr
