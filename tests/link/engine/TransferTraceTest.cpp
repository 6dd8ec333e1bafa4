// The traces kept for a problem report: how a transfer went without what it
// carried (no block's bytes but for one that failed, never the password nor
// the checksum over it), long ones cut to their beginning and end, only the
// newest few kept and nothing else in their folder touched, and the report
// that shows them.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <numeric>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "AwkwardNames.h"
#include "LinkRig.h"
#include "TempDir.h"
#include "TraceDecoding.h"
#include "image/ImageCodec.h"
#include "link/diagnostics/DiagnosticsReport.h"
#include "link/diagnostics/TraceLine.h"
#include "link/diagnostics/TracePasswordMask.h"
#include "link/diagnostics/TransferTrace.h"

namespace kvrtest {
namespace {

using kvr::Bytes;

TEST(TransferTrace, KeepsTheBeginningAndTheEndOfALongTransfer) {
    kvr::TransferTrace trace("kvrtool read on /dev/ttyUSB0", 0);
    const kvr::Bytes frame(100, 0xab);  // a line of about 320 characters
    for (int i = 0; i < 1000; ++i) trace.Add(i % 2 == 0, frame);
    trace.SetOutcome("done");
    const std::string text = trace.Text();
    EXPECT_LE(text.size(), kvr::TransferTrace::kHeadBytes + kvr::TransferTrace::kTailBytes + 1024);
    EXPECT_EQ(text.rfind("kvrtool read on /dev/ttyUSB0, ", 0), 0u);
    EXPECT_NE(text.find(" lines left out ...\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 14), "Outcome: done\n");

    kvr::TransferTrace shortTrace("t", 0);
    shortTrace.Add(true, {0x01, 0x02});
    EXPECT_EQ(shortTrace.Text().find("left out"), std::string::npos);
    EXPECT_NE(shortTrace.Text().find("> 01 02\n"), std::string::npos);
}

TEST(TraceFolder, KeepsOnlyTheNewestTraces) {
    TempDir dir;
    const kvr::TraceFolder folder(dir / "traces");
    EXPECT_TRUE(folder.Newest().traces.empty());
    for (int i = 0; i < 8; ++i) {
        kvr::TransferTrace trace("transfer " + std::to_string(i), 0);
        folder.Save(trace, 1000 + i);
    }
    std::ofstream(dir / "traces/notes.txt") << "not a trace";
    const auto kept = folder.Newest().traces;
    ASSERT_EQ(kept.size(), kvr::TraceFolder::kKept);
    EXPECT_EQ(kept.front().text.rfind("transfer 7", 0), 0u);
    EXPECT_EQ(kept.back().text.rfind("transfer 3", 0), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "traces"),
                            std::filesystem::directory_iterator{}),
              6);  // five traces and the stranger
}

// Ends the test program when a case hangs, instead of the whole run.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!over_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fputs("The case hung: ended by its watchdog.\n", stderr);
                  std::abort();
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        over_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    std::mutex mutex_;
    std::condition_variable over_;
    bool done_ = false;
    std::thread thread_;
};

// The traces folder is the user's, but anyone or anything may have put a name
// there: only regular files of the traces' own names are read or removed, the
// rest is passed over with a warning naming it, and nothing is followed.
TEST(TraceFolder, PassesOverWhatIsNoTraceOfItsOwnAndLeavesIt) {
    // A pipe opened to be read would wait for a writer for ever.
    const Watchdog watchdog(std::chrono::seconds(120));
    TempDir dir;
    const std::filesystem::path traces = dir / "traces";
    std::filesystem::create_directories(traces);
    WriteWholeFile(dir / "outside.txt", "someone else's");
    struct Stranger {
        std::string name;
        std::string why;
    };
    std::vector<Stranger> strangers = {
        {"x.trace", "it is a folder, not a file"},
        {"5000-a.trace", "it is a folder, not a file"},
        {"notes.trace", "it is not named as a trace is"},
        {"6000-b.trace",
         "it is larger than " + std::to_string(kvr::TransferTrace::kLongestTrace) + " bytes"},
    };
    std::filesystem::create_directories(traces / "x.trace");
    std::filesystem::create_directories(traces / "5000-a.trace/inside");
    WriteWholeFile(traces / "notes.trace", "mine");
    WriteWholeFile(traces / "6000-b.trace",
                   std::string(kvr::TransferTrace::kLongestTrace + 1, 'x'));
#ifndef _WIN32
    ASSERT_EQ(mkfifo((traces / "5001-c.trace").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir / "outside.txt", traces / "5002-d.trace");
    std::filesystem::create_symlink("/dev/zero", traces / "5003-e.trace");
    strangers.push_back({"5001-c.trace", "it is a pipe, not a file"});
    strangers.push_back({"5002-d.trace", "it is a symbolic link, which is not followed"});
    strangers.push_back({"5003-e.trace", "it is a symbolic link, which is not followed"});
#endif
    const kvr::TraceFolder folder(traces);
    for (int i = 0; i < 8; ++i)
        folder.Save(kvr::TransferTrace("transfer " + std::to_string(i), 0), 1000 + i);

    const kvr::KeptTraces kept = folder.Newest();
    // The oversized file has a trace's name and counts among the newest five.
    ASSERT_EQ(kept.traces.size(), 4u);
    EXPECT_EQ(kept.traces.front().text.rfind("transfer 7", 0), 0u);
    EXPECT_EQ(kept.traces.back().text.rfind("transfer 4", 0), 0u);
    ASSERT_EQ(kept.warnings.size(), strangers.size());
    for (const Stranger& stranger : strangers) {
        const std::string warning =
            "'" + (traces / stranger.name).string() + "' was passed over: " + stranger.why + ".";
        EXPECT_NE(std::find(kept.warnings.begin(), kept.warnings.end(), warning),
                  kept.warnings.end())
            << warning;
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(traces / stranger.name)))
            << stranger.name;
    }
    EXPECT_EQ(ReadWholeFile(dir / "outside.txt"), "someone else's");
    EXPECT_EQ(ReadWholeFile(traces / "notes.trace"), "mine");
    EXPECT_TRUE(std::filesystem::exists(traces / "5000-a.trace/inside"));
}

TEST(DiagnosticsReport, ShowsEverySectionEvenWhenEmpty) {
    kvr::DiagnosticFacts facts;
    facts.program = "kvrtool 3.1";
    const std::string empty = kvr::FormatDiagnosticsReport(facts);
    for (const char* said : {"Program: kvrtool 3.1\n", "No serial devices found.\n", "None kept.\n",
                             "No transfer traced yet.\n"})
        EXPECT_NE(empty.find(said), std::string::npos) << said;

    facts.devices.push_back({"ttyUSB0 (FTDI)", {"/dev/ttyUSB0", "COM1"}, {"PID 812 (minicom)"}});
    facts.settings.emplace_back("KVR.cfg port", "COM3");
    facts.settings.emplace_back("Traces folder", "/home/alice/.local/share/kvrprog/traces");
    facts.traces.push_back({"1-a.trace", "kvrtool read on /dev/ttyUSB0\n"});
    // Kept by an earlier version: a block's bytes shown, the login in the outcome.
    std::string block;
    for (int i = 0; i < 257; ++i) block += i < 256 ? "4b " : "4b";
    facts.traces.push_back(
        {"0-a.trace",
         "kvrtool program on /dev/ttyUSB0\n[    0.001] > 0a\n[    0.002] > bb 01 "
         "00\n[    0.003] < aa\n[    0.004] > " +
             block +
             "\n[    0.005] < 4b 4b\nOutcome: Nothing was written. The repeater was "
             "changed on 2026-12-01 14:03 by alice.\n"});
    facts.tracesPassedOver.push_back(
        "'/home/alice/.local/share/kvrprog/traces/x.trace' was passed over: it is a folder, not "
        "a file.");
    facts.hidden.AddFolder("/home/alice", "~");
    facts.hidden.AddName("alice", "<user>");
    const std::string full = kvr::FormatDiagnosticsReport(facts);
    for (const char* said :
         {"ttyUSB0 (FTDI)\n  names: /dev/ttyUSB0 COM1\n  held by PID 812 (minicom)\n",
          "KVR.cfg port = COM3\n", "[1-a.trace]\nkvrtool read on /dev/ttyUSB0\n",
          "Traces folder = ~/.local/share/kvrprog/traces\n",
          "[    0.001] > 0a\n[    0.002] > bb 01 00\n[    0.003] < aa\n[    0.004] > ** ** ** ",
          "** **\n[    0.005] < ** **\nOutcome: Nothing was written. The repeater was changed "
          "on 2026-12-01 14:03 by <user>.\n",
          "Warning: '~/.local/share/kvrprog/traces/x.trace' was passed over: it is a folder, not a "
          "file.\n"})
        EXPECT_NE(full.find(said), std::string::npos) << said;
    EXPECT_EQ(full.find("alice"), std::string::npos) << full;
    EXPECT_EQ(full.find("4b"), std::string::npos) << full;
}

// The header block of a configuration protected by a one-character password.
kvr::RepeaterImage ProtectedHeader() {
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Password, "A");
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

// What someone holding only the shown header block (257 bytes) can work out:
// the sum of the password bytes, from the other bytes and the checksum.
std::optional<unsigned> PasswordSum(const std::vector<std::optional<std::uint8_t>>& block,
                                    bool hostFrame) {
    if (block.size() != kvr::RepeaterLink::kReplySize || !block.back()) return std::nullopt;
    unsigned others = 0;
    for (std::size_t i = 0; i < kvr::kBlockSize; ++i) {
        const bool password =
            i >= kvr::kPasswordOffset && i < kvr::kPasswordOffset + kvr::kPasswordLength;
        if (password) continue;
        if (!block[i]) return std::nullopt;
        others += *block[i];
    }
    // The host sends the negated sum, the repeater the plain one.
    const unsigned total = hostFrame ? (0x100u - *block.back()) & 0xFFu : *block.back();
    return (total - others) & 0xFFu;
}

// The bytes of `lines` one after another.
std::vector<std::optional<std::uint8_t>> Joined(const std::vector<TracedLine>& lines) {
    std::vector<std::optional<std::uint8_t>> bytes;
    for (const TracedLine& line : lines)
        bytes.insert(bytes.end(), line.bytes.begin(), line.bytes.end());
    return bytes;
}

// A trace gives away a short password when the header block's checksum shows:
// every other byte but the password's is known or can be guessed, so the sum
// of the password bytes follows, and a one-character password with it. No
// trace, shown or kept, shows that checksum unless asked for raw.
TEST(TracePassword, NoTraceGivesAwayThePasswordsSum) {
    const kvr::RepeaterImage image = ProtectedHeader();
    Bytes frame(image.begin(), image.begin() + kvr::kBlockSize);
    frame.push_back(kvr::RepeaterLink::BlockChecksum(image.data()));
    Bytes reply(image.begin(), image.begin() + kvr::kBlockSize);
    reply.push_back(kvr::RepeaterLink::ReplyChecksum(image.data()));
    const unsigned realSum =
        std::accumulate(image.begin() + kvr::kPasswordOffset,
                        image.begin() + kvr::kPasswordOffset + kvr::kPasswordLength, 0u) &
        0xFFu;

    // --trace: the frames as the live trace shows them, the reply in pieces.
    const auto shown = [](bool raw, bool hostFrame, const Bytes& block) {
        kvr::TracePasswordMask mask;
        mask.HostFrame({0xBB, 0x00, 0x00});
        std::string text;
        const auto line = [&](bool sent, const Bytes& bytes, const std::vector<bool>& hidden) {
            text += kvr::TraceLine(0, sent, bytes.data(), bytes.size(),
                                   raw ? std::vector<bool>{} : hidden) +
                    '\n';
        };
        if (hostFrame) {
            line(true, block, mask.HostFrame(block));
        } else {
            line(true, {0xAA}, mask.HostFrame({0xAA}));
            for (const auto& [from, to] : {std::pair<int, int>{0, 100}, {100, 200}, {200, 257}}) {
                const Bytes piece(block.begin() + from, block.begin() + to);
                line(false, piece, mask.RepeaterBytes(piece));
            }
        }
        return text;
    };
    // Kept: the header block failed (sent or asked for again), so its bytes show.
    const auto kept = [](bool, bool hostFrame, const Bytes& block) {
        kvr::TransferTrace trace("kvrtool read on /dev/ttyUSB0", 0);
        trace.Add(true, {0xBB, 0x00, 0x00});
        trace.Add(false, {0xAA});
        if (hostFrame) {
            trace.Add(true, block);
            trace.Add(false, {0x15});
        } else {
            trace.Add(true, {0xAA});
            trace.Add(false, Bytes(block.begin(), block.begin() + 128));
            trace.Add(false, Bytes(block.begin() + 128, block.end()));
        }
        trace.Add(true, {0xBB, 0x00, 0x00});
        trace.SetOutcome("done");
        return trace.Text();
    };
    struct Case {
        const char* name;
        std::function<std::string(bool, bool, const Bytes&)> trace;
        bool raw;
        bool hostFrame;
        bool kept;
    };
    const Case cases[] = {
        {"--trace, program", shown, false, true, false},
        {"--trace, read", shown, false, false, false},
        {"--trace-raw, program", shown, true, true, false},
        {"--trace-raw, read", shown, true, false, false},
        {"kept, failed program", kept, false, true, true},
        {"kept, failed read", kept, false, false, true},
    };
    for (const Case& c : cases) {
        const std::string text = c.trace(c.raw, c.hostFrame, c.hostFrame ? frame : reply);
        std::vector<TracedLine> lines = TracedLines(text);
        // The header block's own lines: the frame, or the reply's pieces.
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&c](const TracedLine& line) {
                                       return line.sent != c.hostFrame || line.bytes.size() < 50;
                                   }),
                    lines.end());
        const auto block = Joined(lines);
        ASSERT_EQ(block.size(), kvr::RepeaterLink::kReplySize) << c.name << "\n" << text;
        if (c.raw) {
            EXPECT_EQ(PasswordSum(block, c.hostFrame), realSum) << c.name;
            continue;
        }
        EXPECT_EQ(block.back(), std::nullopt) << c.name << ": the checksum shows";
        EXPECT_EQ(PasswordSum(block, c.hostFrame), std::nullopt) << c.name;
        for (std::size_t i = 0; i < kvr::kPasswordLength; ++i)
            EXPECT_EQ(block[kvr::kPasswordOffset + i], std::nullopt) << c.name;
        // A failed block shows its other bytes: the model, the channels present.
        if (c.kept) {
            EXPECT_EQ(block[kvr::kPresentMapOffset], image[kvr::kPresentMapOffset]) << c.name;
        }
    }
}

// A whole transfer through the engine against a scripted repeater, traced as
// the programs keep it.
struct TracedTransfer {
    LinkRig rig;
    kvr::TransferTrace trace{"kvrtool transfer on /dev/ttyUSB0", 0};

    TracedTransfer() {
        rig.port.trace = [this](bool sent, const Bytes& bytes) { trace.Add(sent, bytes); };
    }
    std::string Run(bool program, const kvr::RepeaterImage& image) {
        if (program) {
            rig.StartProgram(image);
        } else {
            rig.repeater.memory = image;
            rig.StartRead();
        }
        rig.repeater.Run(rig.link);
        trace.SetOutcome(rig.link.Outcome() == kvr::LinkOutcome::Success ? "done" : "failed",
                         rig.link.Outcome() == kvr::LinkOutcome::Failure);
        return trace.Text();
    }
};

// The repeater spoils its answer for `block` the first `times` times: a block
// reply with a wrong checksum, or a refused block frame.
ScriptedRepeater::Fault SpoilsBlockOnce(ScriptedRepeater& repeater, std::size_t block, int times) {
    auto left = std::make_shared<int>(times);
    return [&repeater, block, left](const Bytes& frame) -> std::optional<std::vector<Bytes>> {
        if (repeater.CurrentBlock() != block || *left == 0) return std::nullopt;
        if (frame == Bytes{0xAA}) {
            --*left;
            Bytes reply = repeater.BlockReply(block);
            ++reply.back();
            return std::vector<Bytes>{reply};
        }
        if (frame.size() == kvr::RepeaterLink::kReplySize) {
            --*left;
            return std::vector<Bytes>{{0x15}};
        }
        return std::nullopt;
    };
}

// The kept trace shows how the transfer went and not what it carried: rebuilt
// from the report's hex, the image holds no byte of the configuration, so no
// channel name, broadcast ID, remote code or user ID, but for the block that
// failed, which is shown so the failure can be understood.
TEST(TransferTrace, KeepsNoConfigurationButTheBlockThatFailed) {
    const kvr::RepeaterSystem system = SystemNamed("KESTREL");
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    const std::string name = "KESTREL";
    ASSERT_NE(std::search(image.begin(), image.end(), name.begin(), name.end()), image.end());

    struct Case {
        const char* name;
        bool program;
        std::optional<std::size_t> spoiled;  // the block that fails once
        int times;
        kvr::LinkOutcome outcome;
    };
    const Case cases[] = {
        {"read", false, std::nullopt, 0, kvr::LinkOutcome::Success},
        {"program", true, std::nullopt, 0, kvr::LinkOutcome::Success},
        {"read, a bad checksum on block 3", false, 3, 1, kvr::LinkOutcome::Success},
        {"program, block 3 refused", true, 3, 1, kvr::LinkOutcome::Success},
        {"read, the header's checksum bad", false, 0, 1, kvr::LinkOutcome::Success},
        {"read failing on block 3", false, 3, 99, kvr::LinkOutcome::Failure},
        {"program failing on block 3", true, 3, 99, kvr::LinkOutcome::Failure},
    };
    for (const Case& c : cases) {
        TracedTransfer transfer;
        if (c.spoiled)
            transfer.rig.repeater.fault =
                SpoilsBlockOnce(transfer.rig.repeater, *c.spoiled, c.times);
        const std::string text = transfer.Run(c.program, image);
        ASSERT_EQ(transfer.rig.link.Outcome(), c.outcome) << c.name;
        const RebuiltImage rebuilt = RebuildImage(text);

        std::vector<std::size_t> expected;
        if (c.spoiled) {
            for (std::size_t i = 0; i < kvr::kBlockSize; ++i) {
                const std::size_t offset = *c.spoiled * kvr::kBlockSize + i;
                const bool password = offset >= kvr::kPasswordOffset &&
                                      offset < kvr::kPasswordOffset + kvr::kPasswordLength;
                if (!password) expected.push_back(offset);
            }
        }
        EXPECT_EQ(rebuilt.KnownOffsets(), expected) << c.name << "\n" << text.substr(0, 4000);
        for (std::size_t block = 0; block < kvr::kBlockCount; ++block)
            EXPECT_EQ(rebuilt.checksums[block].has_value(), c.spoiled == block && block != 0)
                << c.name << ", block " << block;
        // The names sit in the channels' first two blocks, not in block 3.
        const kvr::RepeaterImage shown = rebuilt.Filled();
        EXPECT_EQ(std::search(shown.begin(), shown.end(), name.begin(), name.end()), shown.end())
            << c.name;
        kvr::RepeaterSystem decoded;
        decoded.Reset();
        kvr::DecodeImage(decoded, shown);
        EXPECT_NE(decoded.Channel(0).Field(kvr::ChannelField::Name), "KESTREL") << c.name;
        // What is left: the addresses, commands and acknowledgements.
        EXPECT_NE(text.find("> bb 00 00\n"), std::string::npos) << c.name;
        EXPECT_NE(text.find("< aa\n"), std::string::npos) << c.name;
    }
}

// The home folder, the login name and the site are the user's own: a kept
// trace names them by placeholders. Names inside other words stay.
TEST(TransferTrace, ReplacesTheUsersOwnNamesInItsOutcome) {
    kvr::PrivateTexts hidden;
    hidden.AddFolder("/home/alice", "~");
    hidden.AddName("alice", "<user>");
    hidden.AddName("Hügel Nord", "<site>");
    kvr::TransferTrace trace("kvrtool program on /home/alice/pty", 0);
    trace.SetOutcome(
        "Nothing was written. The repeater at Hügel Nord was changed since it was "
        "last programmed on 2026-12-01 14:03 by alice: 1 channel differs. Backup "
        "'/home/alice/.local/share/kvrprog/backups/x.rpt'; alicesprings stays, and "
        "/home/alicesprings too.");
    trace.SetPrivateTexts(hidden);
    const std::string text = trace.Text();
    EXPECT_EQ(text.rfind("kvrtool program on ~/pty, ", 0), 0u) << text;
    EXPECT_NE(text.find("The repeater at <site> was changed"), std::string::npos) << text;
    EXPECT_NE(text.find(" by <user>: "), std::string::npos) << text;
    EXPECT_NE(text.find("Backup '~/.local/share/kvrprog/backups/x.rpt'"), std::string::npos)
        << text;
    EXPECT_NE(text.find("alicesprings stays, and /home/alicesprings too."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Hügel"), std::string::npos) << text;
}

// The lines after a block wait with it for its verdict, and keep their order.
TEST(TransferTrace, KeepsTheLinesInTheOrderTheyCame) {
    kvr::TransferTrace trace("t", 0);
    const Bytes block(kvr::kBlockSize + 1, 0x42);
    // A program transfer's block 1: its address, the acknowledgement, the block and its.
    trace.Add(true, {0xBB, 0x01, 0x00});
    trace.Add(false, {0xAA});
    trace.Add(true, block);
    trace.Add(false, {0xAA});
    trace.Add(true, {0xBB, 0x02, 0x00});
    std::vector<std::string> shown;
    for (const TracedLine& line : TracedLines(trace.Text()))
        shown.push_back(std::string(line.sent ? ">" : "<") + std::to_string(line.bytes.size()));
    EXPECT_EQ(shown, (std::vector<std::string>{">3", "<1", ">257", "<1", ">3"}));
}

// However a repeater talks, a kept trace stays within what the folder reads.
TEST(TransferTrace, StaysWithinItsLongestSize) {
    kvr::TransferTrace trace(std::string(10000, 't'), 0);
    trace.Add(true, {0xBB, 0x01, 0x00});
    trace.Add(true, {0xAA});
    for (int i = 0; i < 5000; ++i) trace.Add(false, {0x01});
    trace.Add(true, {0xBB, 0x01, 0x00});
    trace.Add(true, {0xAA});
    for (int i = 0; i < 250; ++i) trace.Add(false, {0x01});
    EXPECT_LE(trace.Text().size(), kvr::TransferTrace::kLongestTrace);
    trace.SetOutcome(std::string(10000, 'o'), true);
    EXPECT_LE(trace.Text().size(), kvr::TransferTrace::kLongestTrace);
}

}  // namespace
}  // namespace kvrtest
