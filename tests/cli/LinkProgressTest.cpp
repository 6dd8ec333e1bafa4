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

namespace {

// The live line as a terminal shows it after every redraw: carriage returns go
// back to the start of the line, "\033[K" clears what follows.
std::vector<std::string> ScreenLines(const std::string& drawn) {
    std::vector<std::string> shown;
    std::string line;
    std::size_t column = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (drawn.compare(i, 3, "\033[K") == 0) {
            line.resize(column);
            i += 2;
        } else if (drawn[i] == '\r') {
            shown.push_back(line);
            column = 0;
        } else {
            if (column < line.size()) {
                line[column] = drawn[i];
            } else {
                line += drawn[i];
            }
            ++column;
        }
    }
    shown.push_back(line);
    return shown;
}

// Redrawn in place, the line never outgrows the terminal (it would wrap and
// every redraw would start a new line) and never leaves bits of a longer one
// behind, whether the terminal clears with an escape or only takes spaces.
TEST(LinkProgressLive, TheLineStaysWithinTheTerminalAndIsRedrawnWhole) {
    for (const bool escapes : {true, false}) {
        std::ostringstream screen;
        kvr::cli::LinkProgress progress{screen, true, [] { return Clock::time_point{}; }};
        progress.SetTerminal({escapes, 40});
        progress.Status(kRetrying);
        progress.Progress(50);
        progress.Status({"Done.", LinkPass::RxPass, 48, 0});
        const std::string drawn = screen.str();
        EXPECT_EQ(drawn.find("\033") != std::string::npos, escapes) << escapes;
        EXPECT_EQ(drawn.find('\n'), std::string::npos) << escapes;
        const std::vector<std::string> lines = ScreenLines(drawn);
        for (const std::string& line : lines)
            EXPECT_LT(line.size(), 40u) << escapes << ": " << line;
        std::string last = lines.back();
        last.erase(last.find_last_not_of(' ') + 1);
        EXPECT_EQ(last, "[###############...............]  50%");
    }
}

}  // namespace
