// What a log (standard error that is not a terminal) shows of a transfer.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/LinkProgress.h"

namespace {

using Clock = std::chrono::steady_clock;
using kvr::LinkPass;
using kvr::LinkStatus;

struct ProgressRig {
    Clock::time_point now{};
    std::ostringstream log;
    kvr::cli::LinkProgress progress{log, false, [this] { return now; }};

    int Lines() const {
        const std::string text = log.str();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
};

const LinkStatus kRetrying{"Reattempting to request data from repeater...", LinkPass::RxPass, 7, 1};

TEST(LinkProgressLog, ARepeatedStatusIsShownAgainOnlyAfterTenQuietSeconds) {
    ProgressRig rig;
    rig.progress.Status(kRetrying);
    EXPECT_EQ(rig.Lines(), 1);
    // The same status over and over, every two seconds, as retries report it.
    for (int second = 2; second <= 8; second += 2) {
        rig.now += std::chrono::seconds(2);
        rig.progress.Status(kRetrying);
        rig.progress.Heartbeat();
    }
    EXPECT_EQ(rig.Lines(), 1);
    rig.now += std::chrono::seconds(2);
    rig.progress.Status(kRetrying);
    EXPECT_EQ(rig.Lines(), 2);
    EXPECT_EQ(rig.log.str(),
              "kvrtool: Reattempting to request data from repeater... (Rx S:7 E:1)\n"
              "kvrtool: Reattempting to request data from repeater... (Rx S:7 E:1)\n");
}

TEST(LinkProgressLog, HeartbeatRepeatsTheLastStatusWhenNothingElseIsSaid) {
    ProgressRig rig;
    rig.progress.Heartbeat();
    EXPECT_EQ(rig.Lines(), 0) << "nothing to repeat before the first status";
    rig.progress.Status(kRetrying);
    for (int second = 1; second <= 25; ++second) {
        rig.now += std::chrono::seconds(1);
        rig.progress.Heartbeat();
    }
    EXPECT_EQ(rig.Lines(), 3) << "at 0, 10 and 20 s";
}

TEST(LinkProgressLog, TraceShowsHiddenBytesAsStars) {
    ProgressRig rig;
    const unsigned char bytes[] = {0xbb, 0x01, 0x02, 0x03};
    rig.progress.Trace(true, bytes, sizeof bytes, {false, true, true, false});
    EXPECT_EQ(rig.log.str(), "[    0.000] > bb ** ** 03\n");
}

}  // namespace
