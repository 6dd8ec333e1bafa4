/*
 * Tests CheckFrequency and its helpers against a table of ten model names, each with its own
 * receive and transmit range in hertz, default texts and range messages. A verdict is Accepted,
 * Splinter (with an offered text and a question) or OutOfRange, and text that is not a number
 * throws FrequencyTextError. HzToFreqText and FreqTextToHz convert between hertz and the
 * "ddd.dddddd" text the checks read. The sweep compares each offer with the raw answer of
 * FindSplinterSetting and SettingFrequency. The last tests drive a ChannelEditor with a
 * FakeOperator to see what the operator is told.
 */
#include <gtest/gtest.h>

#include <random>

#include "FakeOperator.h"
#include "editors/ChannelEditor.h"
#include "editors/FrequencyRules.h"
#include "image/FreqBand.h"

namespace kvr {
namespace {

using Kind = FrequencyVerdict::Kind;

// Models whose two ranges differ get a sentence naming one side; models with one range for both
// sides share an "Rx and Tx" sentence, written inline in the table.
constexpr const char* kRxUhf = "The Rx frequencies must be between 400 and 470 MHz.";
constexpr const char* kRxVhf = "The Rx frequencies must be between 136 and 174 MHz.";
constexpr const char* kRx220 = "The Rx frequencies must be between 222 and 224.995 MHz.";
constexpr const char* kTxUhf = "The Tx frequencies must be between 400 and 470 MHz.";
constexpr const char* kTxVhf = "The Tx frequencies must be between 136 and 174 MHz.";
constexpr const char* kTx220 = "The Tx frequencies must be between 222 and 224.995 MHz.";

// One row per model: bounds in hertz for each side, the default text each side shows, and the
// message an out-of-range text gets on each side.
struct ModelCase {
    const char* model;
    std::int32_t rxLowest, rxHighest, txLowest, txHighest;
    const char* rxDefault;
    const char* txDefault;
    const char* rxMessage;
    const char* txMessage;
};

// clang-format off
const ModelCase kModels[] = {
    {"KVR-A1", 400'000'000, 470'000'000, 400'000'000, 470'000'000, "450.000000", "450.000000",
     "The Rx and Tx frequencies must be between 400 and 470 MHz.",
     "The Rx and Tx frequencies must be between 400 and 470 MHz."},
    {"KVR-A2", 450'000'000, 520'000'000, 450'000'000, 520'000'000, "450.000000", "450.000000",
     "The Rx and Tx frequencies must be between 450 and 520 MHz.",
     "The Rx and Tx frequencies must be between 450 and 520 MHz."},
    {"KVR-B0", 136'000'000, 174'000'000, 136'000'000, 174'000'000, "148.000000", "148.000000",
     "The Rx and Tx frequencies must be between 136 and 174 MHz.",
     "The Rx and Tx frequencies must be between 136 and 174 MHz."},
    {"KVR-M1", 222'000'000, 224'995'000, 222'000'000, 224'995'000, "222.000000", "222.000000",
     "The Rx and Tx frequencies must be between 222 and 224.995 MHz.",
     "The Rx and Tx frequencies must be between 222 and 224.995 MHz."},
    {"KVR-AB", 400'000'000, 470'000'000, 136'000'000, 174'000'000, "450.000000", "148.000000", kRxUhf, kTxVhf},
    {"KVR-BA", 136'000'000, 174'000'000, 400'000'000, 470'000'000, "148.000000", "450.000000", kRxVhf, kTxUhf},
    {"KVR-MA", 222'000'000, 224'995'000, 400'000'000, 470'000'000, "222.000000", "450.000000", kRx220, kTxUhf},
    {"KVR-MB", 222'000'000, 224'995'000, 136'000'000, 174'000'000, "222.000000", "148.000000", kRx220, kTxVhf},
    {"KVR-AM", 400'000'000, 470'000'000, 222'000'000, 224'995'000, "450.000000", "222.000000", kRxUhf, kTx220},
    {"KVR-BM", 136'000'000, 174'000'000, 222'000'000, 224'995'000, "148.000000", "222.000000", kRxVhf, kTx220},
};
// clang-format on

TEST(FrequencyRules, EveryModelChecksItsRangeBoundsInclusiveWithItsOwnMessage) {
    for (const ModelCase& c : kModels) {
        struct Side {
            Direction direction;
            std::int32_t lowest, highest;
            const char* message;
        };
        for (const Side& side : {Side{Direction::Receive, c.rxLowest, c.rxHighest, c.rxMessage},
                                 Side{Direction::Transmit, c.txLowest, c.txHighest, c.txMessage}}) {
            SCOPED_TRACE(std::string(c.model) +
                         (side.direction == Direction::Receive ? " rx" : " tx"));
            // An end may still lie off the standard steps, so only OutOfRange is ruled out, not
            // Splinter.
            for (std::int32_t inside : {side.lowest, side.highest})
                EXPECT_NE(CheckFrequency(c.model, HzToFreqText(inside), side.direction).kind,
                          Kind::OutOfRange);
            // One hertz past each end, e.g. KVR-A1 receive tries "399.999999" and "470.000001",
            // and both must be refused with that side's sentence.
            for (std::int32_t outside : {side.lowest - 1, side.highest + 1}) {
                const FrequencyVerdict v =
                    CheckFrequency(c.model, HzToFreqText(outside), side.direction);
                EXPECT_EQ(v.kind, Kind::OutOfRange);
                EXPECT_EQ(v.message, side.message);
            }
        }
    }
}

TEST(FrequencyRules, EveryModelShowsItsDefaultsAndOtherTextsShowZero) {
    for (const ModelCase& c : kModels) {
        EXPECT_EQ(DefaultFrequencyText(c.model, Direction::Receive), c.rxDefault) << c.model;
        EXPECT_EQ(DefaultFrequencyText(c.model, Direction::Transmit), c.txDefault) << c.model;
    }
    // An empty name, an unlisted "KVR-B1" and the lowercase "kvr-a1" all fall back to zero, so
    // only an exact, case-matching model name has defaults.
    for (const char* other : {"", "KVR-B1", "kvr-a1"}) {
        EXPECT_EQ(DefaultFrequencyText(other, Direction::Receive), "000.000000");
        EXPECT_EQ(DefaultFrequencyText(other, Direction::Transmit), "000.000000");
    }
}

// With no range to hold, 50 MHz and 999 MHz pass, but the step check still turns "146.521000" into
// a splinter.
TEST(FrequencyRules, ModelTextOutsideTheTableGetsOnlyTheStepTest) {
    for (const char* model : {"", "KVR-XX"}) {
        EXPECT_EQ(CheckFrequency(model, "050.000000", Direction::Transmit).kind, Kind::Accepted);
        EXPECT_EQ(CheckFrequency(model, "999.000000", Direction::Receive).kind, Kind::Accepted);
        EXPECT_EQ(CheckFrequency(model, "146.521000", Direction::Transmit).kind, Kind::Splinter);
    }
}

// The direction matters: "146.005000" is accepted on receive but a splinter on transmit, and
// "146.522500" is the reverse. The two 146.521 MHz cases get different offers for receive and
// transmit.
TEST(FrequencyRules, StandardStepsAcceptAndOtherFrequenciesOfferTheNearestSplinter) {
    struct Case {
        const char* model;
        const char* text;
        Direction direction;
        Kind kind;
        const char* splinter;
    };
    const Case cases[] = {
        {"KVR-B0", "146.520000", Direction::Transmit, Kind::Accepted, ""},
        {"KVR-B0", "146.521000", Direction::Transmit, Kind::Splinter, "146.520993"},
        {"KVR-B0", "146.521000", Direction::Receive, Kind::Splinter, "146.520996"},
        {"KVR-B0", "146.005000", Direction::Transmit, Kind::Splinter, "146.005012"},
        {"KVR-B0", "146.005000", Direction::Receive, Kind::Accepted, ""},
        {"KVR-B0", "146.522500", Direction::Receive, Kind::Accepted, ""},
        {"KVR-B0", "146.522500", Direction::Transmit, Kind::Splinter, nullptr},
        {"KVR-A1", "446.506250", Direction::Transmit, Kind::Accepted, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.text);
        const FrequencyVerdict v = CheckFrequency(c.model, c.text, c.direction);
        EXPECT_EQ(v.kind, c.kind);
        // A null splinter leaves the offered text unpinned and checks only the kind.
        if (c.splinter) {
            EXPECT_EQ(v.splinterText, c.splinter);
        }
    }
}

// The search's own answer is offered when the check takes it as it stands; when a
// second search would settle elsewhere, or it lies outside the range, the offer is
// the first frequency from there toward the typed one (and on past it) that is taken.
TEST(FrequencyRules, OfferedSplinterIsInRangeAndTakenWithoutAnotherQuestion) {
    struct Case {
        const char* model;
        Direction direction;
        const char* typed;
        const char* offered;
    };
    const Case cases[] = {
        // Searched again, 462.180096 gives 462.180149, which gives 462.180170.
        {"KVR-A1", Direction::Receive, "462.179995", "462.180000"},
        {"KVR-A1", Direction::Receive, "462.180096", "462.180000"},
        {"KVR-A1", Direction::Receive, "462.180149", "462.180170"},  // already taken as it is
        // Searched again, 171.393557 gives 171.393562.
        {"KVR-B0", Direction::Transmit, "171.393501", "171.393444"},
        {"KVR-B0", Direction::Transmit, "171.393557", "171.393562"},
        // The search's answers 470.000137 and 449.999941 lie outside the range.
        {"KVR-A1", Direction::Receive, "469.999999", "470.000000"},
        {"KVR-A2", Direction::Receive, "450.000001", "450.000000"},
        {"KVR-A1", Direction::Transmit, "469.999999", "470.000000"},
        {"KVR-B0", Direction::Transmit, "146.521000", "146.520993"},
        {"KVR-B0", Direction::Receive, "146.521000", "146.520996"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.typed);
        const FrequencyVerdict v = CheckFrequency(c.model, c.typed, c.direction);
        EXPECT_EQ(v.kind, Kind::Splinter);
        EXPECT_EQ(v.splinterText, c.offered);
        // The offer must pass the same check outright, so accepting it ends the questions.
        EXPECT_EQ(CheckFrequency(c.model, c.offered, c.direction).kind, Kind::Accepted);
    }
}

// What the operator sees over many typed frequencies: one question at most, and an
// offer that the next OK takes. Frequencies on a standard step are taken as typed.
TEST(FrequencyRules, SweepEveryModelAndDirectionAcceptingTheOfferEndsTheQuestions) {
    // 240 frequencies per model and side: 200 drawn across the whole range, then 40 that alternate
    // between the lower and the upper edge.
    constexpr int kUniform = 200;  // anywhere in the range
    constexpr int kNearEdge = 40;  // within 500 Hz inside either edge
    // A fixed seed makes every run draw the same frequencies.
    std::mt19937 random(20261215);
    for (const ModelCase& c : kModels) {
        for (const Direction direction : {Direction::Receive, Direction::Transmit}) {
            const bool isRx = direction == Direction::Receive;
            const std::int32_t lowest = isRx ? c.rxLowest : c.txLowest;
            const std::int32_t highest = isRx ? c.rxHighest : c.txHighest;
            std::uniform_int_distribution<std::int32_t> anywhere(lowest, highest);
            std::uniform_int_distribution<std::int32_t> nearEdge(0, 500);
            for (int n = 0; n < kUniform + kNearEdge; ++n) {
                // For n below 200 any value in range. Past that, even n gives lowest plus 0 to 500
                // Hz and odd n gives highest minus 0 to 500 Hz, so every typed value stays in
                // range.
                const std::int32_t hz = n < kUniform ? anywhere(random)
                                        : n % 2 == 0 ? lowest + nearEdge(random)
                                                     : highest - nearEdge(random);
                const std::string typed = HzToFreqText(hz);
                SCOPED_TRACE(std::string(c.model) + (isRx ? " rx " : " tx ") + typed);
                const FrequencyVerdict verdict = CheckFrequency(c.model, typed, direction);
                if (verdict.kind == Kind::Accepted) continue;
                // Each typed frequency is in range, so anything not accepted must be a splinter,
                // never OutOfRange.
                ASSERT_EQ(verdict.kind, Kind::Splinter);
                const std::string& text = verdict.splinterText;
                const std::int32_t offered = FreqTextToHz(text);
                EXPECT_GE(offered, lowest);
                EXPECT_LE(offered, highest);
                // The search's own answer stays the offer wherever it is taken as it stands.
                const bool highBand = SplinterHighBand(c.model);
                // The raw search: SplinterHighBand picks the search for the model,
                // FindSplinterSetting finds a setting, and SettingFrequency turns it back into
                // hertz.
                const std::string answer = HzToFreqText(
                    SettingFrequency(FindSplinterSetting(hz, isRx, highBand), isRx, highBand));
                // Only a raw answer that the check accepts as it stands must be the offer itself;
                // otherwise the offer may come from the walk toward the typed frequency.
                if (CheckFrequency(c.model, answer, direction).kind == Kind::Accepted) {
                    EXPECT_EQ(text, answer);
                }
                EXPECT_EQ(CheckFrequency(c.model, text, direction).kind, Kind::Accepted)
                    << "offered " << text;
            }
        }
    }
}

// Multiples of 12.5 kHz end every walk inside ranges whose edges are such multiples.
// 224.995 MHz is not one, and transmit frequencies just below it have no standard step
// above them in range: each of them still gets an offer in range. The transmit search
// does not depend on the model's band, so one model stands for the three.
TEST(FrequencyRules, TransmitFrequenciesJustBelowTheTopOfThe220BandGetOffersInRange) {
    // Every hertz from 224.993751 to 224.995 MHz, 1250 values, on the transmit side. ASSERT stops
    // at the first failing value, which the streamed hz names.
    for (std::int32_t hz = 224'993'751; hz <= 224'995'000; ++hz) {
        const FrequencyVerdict v = CheckFrequency("KVR-M1", HzToFreqText(hz), Direction::Transmit);
        if (v.kind == Kind::Accepted) continue;  // made exactly by its own setting
        ASSERT_EQ(v.kind, Kind::Splinter) << hz;
        ASSERT_LE(FreqTextToHz(v.splinterText), 224'995'000) << hz;
        ASSERT_EQ(CheckFrequency("KVR-M1", v.splinterText, Direction::Transmit).kind,
                  Kind::Accepted)
            << hz;
    }
}

TEST(FrequencyRules, SplinterQuestionNamesTheDirectionTheTypedTextAndTheOffer) {
    EXPECT_EQ(CheckFrequency("KVR-B0", "146.521000", Direction::Transmit).message,
              "The transmitter frequency that you have selected, 146.521000, is not a standard "
              "frequency (i.e. it is not evenly divisible 5 or 6.25 Hz).  The repeater can not "
              "match this exact frequency.  The closest splinter frequency possible is "
              "146.520993.  Would you like to use that instead?");
    // With the short texts "1" and "2", only the start is pinned: "receiver" for the receive side,
    // then the typed text.
    EXPECT_EQ(SplinterQuestion(Direction::Receive, "1", "2")
                  .rfind("The receiver frequency that "
                         "you have selected, 1, ",
                         0),
              0u);
}

// The splinter question on OK is pinned with the channel editor's tests.
TEST(FrequencyRules, ChannelEditorWarnsOnceForARangeAndSaysNothingWhenAccepted) {
    // KVR-AB receives 400 to 470 MHz and transmits 136 to 174 MHz, so 146.52 MHz on both sides is
    // refused only on receive. The operator hears one beep and one warning, not one per side.
    FakeOperator op;
    ChannelEditor editor(op);
    RepeaterChannel channel;
    channel.SetField(ChannelField::RxFreq, "146.520000");
    channel.SetField(ChannelField::TxFreq, "146.520000");
    editor.LoadChannel(channel, "KVR-AB");
    editor.Finish();
    EXPECT_EQ(op.said, FakeOperator::Warned(kRxUhf));
    // Cleared so the second OK is judged on its own words.
    op.said.clear();
    editor.SetField(ChannelField::RxFreq, "450.000000");
    // With the receive side now at 450 MHz both sides pass, OK closes the dialog, and nothing is
    // said.
    editor.Finish();
    EXPECT_TRUE(op.said.empty());
    EXPECT_EQ(editor.Result(), ModalResult::OK);
}

TEST(FrequencyRules, TextThatIsNotANumberIsAnError) {
    // A "/" in the text reaches the check and is refused by exception, not by a verdict kind.
    EXPECT_THROW(CheckFrequency("KVR-A1", "44/.000000", Direction::Receive), FrequencyTextError);
}

}  // namespace
}  // namespace kvr
