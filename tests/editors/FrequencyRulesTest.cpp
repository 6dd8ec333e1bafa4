#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/FrequencyRules.h"
#include "image/FreqBand.h"

namespace kvr {
namespace {

using Kind = FrequencyVerdict::Kind;

constexpr const char* kRxUhf = "The Rx frequencies must be between 400 and 470 MHz.";
constexpr const char* kRxVhf = "The Rx frequencies must be between 136 and 174 MHz.";
constexpr const char* kRx220 = "The Rx frequencies must be between 222 and 224.995 MHz.";
constexpr const char* kTxUhf = "The Tx frequencies must be between 400 and 470 MHz.";
constexpr const char* kTxVhf = "The Tx frequencies must be between 136 and 174 MHz.";
constexpr const char* kTx220 = "The Tx frequencies must be between 222 and 224.995 MHz.";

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
            for (std::int32_t inside : {side.lowest, side.highest})
                EXPECT_NE(CheckFrequency(c.model, HzToFreqText(inside), side.direction).kind,
                          Kind::OutOfRange);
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
    for (const char* other : {"", "KVR-B1", "kvr-a1"}) {
        EXPECT_EQ(DefaultFrequencyText(other, Direction::Receive), "000.000000");
        EXPECT_EQ(DefaultFrequencyText(other, Direction::Transmit), "000.000000");
    }
}

TEST(FrequencyRules, ModelTextOutsideTheTableGetsOnlyTheStepTest) {
    for (const char* model : {"", "KVR-XX"}) {
        EXPECT_EQ(CheckFrequency(model, "050.000000", Direction::Transmit).kind, Kind::Accepted);
        EXPECT_EQ(CheckFrequency(model, "999.000000", Direction::Receive).kind, Kind::Accepted);
        EXPECT_EQ(CheckFrequency(model, "146.521000", Direction::Transmit).kind, Kind::Splinter);
    }
}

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
        if (c.splinter) {
            EXPECT_EQ(v.splinterText, c.splinter);
        }
    }
}

TEST(FrequencyRules, SplinterQuestionNamesTheDirectionTheTypedTextAndTheOffer) {
    EXPECT_EQ(CheckFrequency("KVR-B0", "146.521000", Direction::Transmit).message,
              "The transmitter frequency that you have selected, 146.521000, is not a standard "
              "frequency (i.e. it is not evenly divisible 5 or 6.25 Hz).  The repeater can not "
              "match this exact frequency.  The closest splinter frequency possible is "
              "146.520993.  Would you like to use that instead?");
    EXPECT_EQ(SplinterQuestion(Direction::Receive, "1", "2")
                  .rfind("The receiver frequency that "
                         "you have selected, 1, ",
                         0),
              0u);
}

TEST(FrequencyRules, ValidateFrequencyPutsTheSplinterIntoTheEditOnlyWhenTheOperatorAgrees) {
    for (WarningAnswer answer : {WarningAnswer::OK, WarningAnswer::Cancel}) {
        FakeOperator op;
        op.answers.push_back(answer);
        std::string text = "146.521000";
        EXPECT_FALSE(ValidateFrequency("KVR-B0", text, Direction::Transmit, op));
        EXPECT_EQ(text, answer == WarningAnswer::OK ? "146.520993" : "146.521000");
        ASSERT_EQ(op.said.size(), 2u);
        EXPECT_EQ(op.said[0], "beep");
        EXPECT_EQ(op.said[1].rfind("question: The transmitter frequency", 0), 0u);
    }
}

TEST(FrequencyRules, ValidateFrequencyWarnsOnceForARangeAndSaysNothingWhenAccepted) {
    FakeOperator op;
    std::string text = "146.520000";
    EXPECT_FALSE(ValidateFrequency("KVR-AB", text, Direction::Receive, op));
    EXPECT_EQ(op.said, FakeOperator::Warned(kRxUhf));
    op.said.clear();
    EXPECT_TRUE(ValidateFrequency("KVR-AB", text, Direction::Transmit, op));
    EXPECT_TRUE(op.said.empty());
}

TEST(FrequencyRules, TextThatIsNotANumberIsAnError) {
    EXPECT_THROW(CheckFrequency("KVR-A1", "44/.000000", Direction::Receive), FrequencyTextError);
}

}  // namespace
}  // namespace kvr
