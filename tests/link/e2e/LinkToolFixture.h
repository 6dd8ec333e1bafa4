/*
 * Runs kvrtool simulate as a child process on a start image written into the test's TempDir, and
 * takes the terminal it serves from the first line of its stdout. Then runs kvrtool commands
 * against that terminal and keeps each run's exit status and stderr. StartSimulator must come
 * before Read, Program or TransferArgs, since they use the simulator it makes. Every tool run
 * writes the same tool.out and tool.err, so reads and WaitForToolToSay see only the latest run.
 */
#pragma once
// kvrtool read and program against kvrtool simulate over a pseudo-terminal:
// the simulator, running the tool, and the fixture that joins them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "TempDir.h"
#include "image/RepeaterImage.h"

namespace kvrtest {

// The start timeout bounds both the simulator's first line and WaitForToolToSay; the transfer
// timeout bounds each whole tool run.
inline constexpr int kStartTimeoutMs = 10000;
inline constexpr int kTransferTimeoutMs = 60000;

inline std::string ImageBytes(const kvr::RepeaterImage& image) {
    return std::string(image.begin(), image.end());
}

// No password, model index 0, `channels` present with a pattern in their
// areas; absent channels stay zero, as the encoder leaves them.
inline kvr::RepeaterImage ImageWithChannels(std::initializer_list<int> channels) {
    kvr::RepeaterImage image{};
    for (int channel : channels) {
        const auto bit = static_cast<unsigned>(channel);
        // One present bit per channel, highest bit first: channel 10 sets mask 0x80 >> 2 = 0x20 in
        // the map's second byte.
        image[kvr::kPresentMapOffset + bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
        const std::size_t area = kvr::ChannelAreaOffset(channel);
        for (std::size_t i = 0; i < kvr::kChannelAreaSize; ++i)
            image[area + i] = static_cast<std::uint8_t>((i * 13 + bit) & 0xFFu);
    }
    return image;
}

class Simulator {
  public:
    Simulator(const TempDir& dir, const std::vector<std::string>& options) {
        std::vector<std::string> argv = {KVRTOOL_PATH, "simulate"};
        argv.insert(argv.end(), options.begin(), options.end());
        process_ = std::make_unique<ChildProcess>(argv, dir / "sim.out", dir / "sim.err");
        // With no first line before the deadline the device stays empty, which StartSimulator
        // asserts against.
        device_ = WaitForFirstLine(dir / "sim.out", kStartTimeoutMs).value_or("");
    }
    ~Simulator() {
        // SIGTERM, then up to 5000 ms for the simulator to exit.
        process_->Signal(SIGTERM);
        process_->Wait(5000);
    }
    const std::string& Device() const { return device_; }

  private:
    std::unique_ptr<ChildProcess> process_;
    std::string device_;
};

struct ToolRun {
    std::optional<int> status;
    std::string err;
};

inline ToolRun RunTool(const TempDir& dir, const std::vector<std::string>& args,
                       const std::string& input = {}) {
    std::vector<std::string> argv = {KVRTOOL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // Each run overwrites tool.out and tool.err, so err holds this run's stderr only.
    ChildProcess tool(argv, dir / "tool.out", dir / "tool.err", input);
    ToolRun run;
    run.status = tool.Wait(kTransferTimeoutMs);
    run.err = ReadWholeFile(dir / "tool.err");
    return run;
}

class LinkEndToEnd : public ::testing::Test {
  protected:
    // Backups go to a data folder of the test's own, not the user's.
    void SetUp() override { setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1); }

    void StartSimulator(const kvr::RepeaterImage& image, std::vector<std::string> options = {}) {
        WriteWholeFile(dir / "start.rpt", ImageBytes(image));
        // The image option goes first, so caller options such as --fault follow it.
        options.insert(options.begin(), {"--image", (dir / "start.rpt").string()});
        simulator = std::make_unique<Simulator>(dir, options);
        // An ASSERT in a helper only leaves the helper; the test goes on, and its later calls use
        // an empty device.
        ASSERT_FALSE(simulator->Device().empty()) << ReadWholeFile(dir / "sim.err");
    }
    ToolRun Read(const std::string& out = "read.rpt") {
        return RunTool(dir, {"read", "--port", simulator->Device(), "-o", (dir / out).string()});
    }
    ToolRun Program(const kvr::RepeaterImage& image, std::vector<std::string> extra = {},
                    const std::string& input = {}) {
        // program.rpt is rewritten on every call, even when the tool then refuses to run.
        WriteWholeFile(dir / "program.rpt", ImageBytes(image));
        std::vector<std::string> args = {"program", "--port", simulator->Device()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((dir / "program.rpt").string());
        return RunTool(dir, args, input);
    }

    // kvrtool's whole command line for a read into read.rpt, or for the
    // program transfer alone of program.rpt.
    std::vector<std::string> TransferArgs(bool program) const {
        if (program)
            return {KVRTOOL_PATH,
                    "program",
                    "--no-backup",
                    "--no-verify",
                    "--port",
                    simulator->Device(),
                    (dir / "program.rpt").string()};
        return {KVRTOOL_PATH,        "read", "--port",
                simulator->Device(), "-o",   (dir / "read.rpt").string()};
    }
    // Waits (bounded) until the running tool has written `text` on stderr.
    void WaitForToolToSay(const std::string& text) const {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        // Polls every 20 ms. At the deadline it returns without failing, so the caller's next step
        // runs either way.
        while (ReadWholeFile(dir / "tool.err").find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Declared before simulator, so it is destroyed after it: the simulator is stopped while its
    // folder still exists.
    TempDir dir;
    std::unique_ptr<Simulator> simulator;
};

}  // namespace kvrtest
