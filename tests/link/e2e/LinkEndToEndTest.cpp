// kvrtool read and program against kvrtool simulate over a pseudo-terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "LinkToolFixture.h"
#include "TempDir.h"
#include "image/ImageCodec.h"
#include "image/RepeaterImage.h"
#include "model/RepeaterSystem.h"

namespace kvrtest {
namespace {

// Channels 0, 7 and 15 make a non-empty image, and the read must give its bytes back unchanged.
TEST_F(LinkEndToEnd, ReadFetchesTheRepeatersImage) {
    const auto image = ImageWithChannels({0, 7, 15});
    StartSimulator(image);
    const ToolRun run = Read();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(image));
    EXPECT_NE(run.err.find("Done."), std::string::npos);
}

// The simulator starts with a different image, so a read-back equal to the programmed image shows
// that the write took effect.
TEST_F(LinkEndToEnd, ProgramThenReadBackGivesTheProgrammedImage) {
    StartSimulator(ImageWithChannels({1, 2, 3, 4}));
    const auto image = ImageWithChannels({0, 5, 14});
    const ToolRun program = Program(image);
    ASSERT_EQ(program.status, 0) << program.err;
    EXPECT_NE(program.err.find("Tx S:"), std::string::npos) << "both passes ran";
    const ToolRun read = Read();
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(image));
}

// The simulator holds an unprotected image, and the program sends a protected one, which needs its
// password on stdin.
TEST_F(LinkEndToEnd, ProtectedImageNeedsItsPassword) {
    const auto original = ImageWithChannels({3});
    StartSimulator(original);
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Password, "SECRET");
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);

    const ToolRun wrong = Program(image, {"--password-stdin"}, "WRONG\n");
    // A wrong password counts as a failed transfer, status 1, not as a usage error.
    EXPECT_EQ(wrong.status, 1) << wrong.err;
    ASSERT_EQ(Read().status, 0);
    // Reading back the original bytes shows that the refusal came before any block was sent.
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(original)) << "nothing was sent";

    const ToolRun right = Program(image, {"--password-stdin"}, "SECRET\n");
    ASSERT_EQ(right.status, 0) << right.err;
    ASSERT_EQ(Read().status, 0);
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(image));
}

// The tools run with the protocol's time-outs and the repeater's delays at a
// tenth while this lives: a case keeps its order of events and loses most of
// its waiting.
class ScaledProtocolTime {
  public:
    // Every child started while this object lives inherits the variable, both the simulator and
    // the tool. The destructor removes it rather than restoring an earlier value.
    ScaledProtocolTime() { setenv("KVR_TEST_TIME_SCALE", "0.1", 1); }
    ~ScaledProtocolTime() { unsetenv("KVR_TEST_TIME_SCALE"); }
    ScaledProtocolTime(const ScaledProtocolTime&) = delete;
    ScaledProtocolTime& operator=(const ScaledProtocolTime&) = delete;
};

// One fault rule given to the simulator: whether a program or a read exercises it, the exit status
// expected, and a text that must appear on stderr.
struct FaultCase {
    const char* name;
    const char* rule;
    bool program;
    int status;
    const char* message;  // on stderr
};
// Test names and failure output show the case's name, not its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// The base fixture is built first and scaled_ after it, so the scale is set before the test body
// starts the simulator or the tool.
class LinkEndToEndFault : public LinkEndToEnd, public ::testing::WithParamInterface<FaultCase> {
    const ScaledProtocolTime scaled_;
};

TEST_P(LinkEndToEndFault, EndsAsTheProtocolSays) {
    const FaultCase& c = GetParam();
    const auto image = ImageWithChannels({0, 9});
    StartSimulator(image, {"--fault", c.rule});
    // The protocol's own conversation: no reads around the program transfer.
    const ToolRun run = c.program ? Program(image, {"--no-backup", "--no-verify"}) : Read();
    ASSERT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (!c.program) {
        // The read file exists exactly when the read succeeded, so a failed read must leave no
        // file behind.
        EXPECT_EQ(std::filesystem::exists(dir / "read.rpt"), c.status == 0);
        if (c.status == 0) {
            EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(image));
        }
    }
}

// Cases with status 0 show the tool recovering from a fault that occurs a limited number of times.
// Rules of the same kind without a count, further down, make it give up with status 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkEndToEndFault,
    ::testing::Values(
        FaultCase{"SilentRepeater", "no-reply,on=mode-ack", false, 1,
                  "The repeater failed to respond."},
        FaultCase{"DoubleAddressAck", "double-ack,on=address-ack", false, 1,
                  "The repeater failed to acknowledge an address."},
        FaultCase{"WrongModeAck", "wrong-ack,on=mode-ack", true, 1,
                  "The repeater failed to acknowledge a command."},
        FaultCase{"SilentSecondPass", "no-reply,on=mode-ack,skip=1", true, 1,
                  "The repeater failed to acknowledge a programming command."},
        FaultCase{"SilentAddress", "no-reply,on=address-ack,skip=3", false, 1,
                  "The repeater failed to acknowledge an address command."},
        FaultCase{"TwoLostModeAcks", "no-reply,on=mode-ack,count=2", false, 0, "Done."},
        FaultCase{"SplitReplies", "split,on=block-reply,pieces=4,gap=5", false, 0, "Done."},
        FaultCase{"ErasedBlocks", "all-ff,on=block-reply,every=7,count=3", false, 0,
                  "Reattempting"},
        FaultCase{"BadChecksums", "bad-checksum,on=block-reply,every=5,count=3", false, 0, "Done."},
        FaultCase{"OverlongReply", "overlong,on=block-reply,skip=2,count=1", false, 0, "Done."},
        FaultCase{"LostBlockAcks", "no-reply,on=block-ack,count=2", true, 0, "Done."},
        FaultCase{"DoubleBlockAck", "double-ack,on=block-ack,count=1", true, 0, "Done."},
        // A repeater that keeps failing one block is given up on, however
        // readily it acknowledges the address before each try.
        FaultCase{"AlwaysErasedBlock", "all-ff,on=block-reply", false, 1,
                  "The repeater failed to send data."},
        FaultCase{"AlwaysOverlongBlock", "overlong,on=block-reply", false, 1,
                  "The repeater failed to send data."},
        FaultCase{"NeverABlockReply", "no-reply,on=block-reply", false, 1,
                  "The repeater failed to respond to a request for data."},
        FaultCase{"NeverABlockAck", "no-reply,on=block-ack", true, 1,
                  "The repeater failed to respond to data sent to it."},
        FaultCase{"AlwaysAWrongBlockAck", "wrong-ack,on=block-ack", true, 1,
                  "The repeater failed to acknowledge data sent to it."}),
    [](const auto& param) { return std::string(param.param.name); });

struct InterruptCase {
    const char* name;
    bool program;
    std::vector<std::string> safety;  // a program transfer's --no-backup, --no-verify
    const char* slowReply;            // the reply the repeater is slow with
    const char* phaseShown;           // on stderr once the phase to interrupt has begun
    const char* report;               // what the tool says it left behind
};
void PrintTo(const InterruptCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkEndToEndInterrupt : public LinkEndToEnd,
                              public ::testing::WithParamInterface<InterruptCase> {};

// The simulator delays one kind of reply by 1500 ms, so the tool is waiting on it when SIGINT
// arrives. The tool must then close the port and report what it left on the repeater.
TEST_P(LinkEndToEndInterrupt, CancelsAndSaysWhatIsLeft) {
    const InterruptCase& c = GetParam();
    const auto held = ImageWithChannels({0});
    StartSimulator(held, {"--fault", std::string("slow,on=") + c.slowReply + ",ms=1500"});
    WriteWholeFile(dir / "program.rpt", ImageBytes(ImageWithChannels({0, 1})));
    // A read is the default. A program case rebuilds the command with its own safety flags, which
    // decide the phases the program runs through.
    std::vector<std::string> args = TransferArgs(false);
    if (c.program) {
        args = {KVRTOOL_PATH, "program", "--port", simulator->Device()};
        args.insert(args.end(), c.safety.begin(), c.safety.end());
        args.push_back((dir / "program.rpt").string());
    }
    ChildProcess tool(args, dir / "tool.out", dir / "tool.err");
    // Interrupted while it waits for a slow reply.
    WaitForToolToSay(c.phaseShown);
    // The 200 ms after the phase's message lets the tool reach the wait for the slow reply; the
    // 1500 ms delay leaves it still waiting when the signal lands.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tool.Signal(SIGINT);
    // The tool must end by itself within the transfer time-out; nullopt would mean that Wait had
    // to kill it.
    const auto status = tool.Wait(kTransferTimeoutMs);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    const std::string err = ReadWholeFile(dir / "tool.err");
    EXPECT_NE(err.find("Closing Com Port..."), std::string::npos) << err;
    EXPECT_NE(err.find(c.report), std::string::npos) << err;
    // No case may leave read.rpt, not even an interrupted read.
    EXPECT_FALSE(std::filesystem::exists(dir / "read.rpt"));
}

// With no safety flags, a program runs backup, write and verify. Slowing block replies stalls the
// backup read, and slowing block acks stalls the write. --no-backup moves the first slow block
// reply to the verify.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkEndToEndInterrupt,
    ::testing::Values(
        InterruptCase{
            "Read", false, {}, "block-reply", "Setting repeater to", "nothing was written"},
        InterruptCase{"Program",
                      true,
                      {"--no-backup", "--no-verify"},
                      "block-ack",
                      "Setting repeater to",
                      "may hold part of the new configuration"},
        InterruptCase{"ProgramDuringTheBackup",
                      true,
                      {},
                      "block-reply",
                      "Backing up...",
                      "cancelled; the port is closed. Nothing was written.\n"},
        InterruptCase{"ProgramDuringTheWrite",
                      true,
                      {},
                      "block-ack",
                      "Sending data",
                      "cancelled; the port is closed. The repeater may hold part of the new "
                      "configuration: program it again. The configuration the repeater held "
                      "before is kept in '"},
        InterruptCase{"ProgramDuringTheVerify",
                      true,
                      {"--no-backup"},
                      "block-reply",
                      "Verifying...",
                      "cancelled; the port is closed. The configuration was written but not "
                      "verified.\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// With protocol time scaled down, a reply cut off half way must be abandoned and its block
// requested again; the read must end with the full image.
TEST_F(LinkEndToEnd, ABlockReplyThatStopsHalfWayIsRequestedAgain) {
    const ScaledProtocolTime scaled;
    const auto image = ImageWithChannels({0, 9});
    // The first address is acknowledged twice, the second time together with
    // the first half of the block reply; the rest of that reply never comes.
    StartSimulator(image, {"--fault", "double-ack,on=address-ack,count=1", "--fault",
                           "split,pieces=2,gap=10,on=address-ack,count=1"});
    const ToolRun run = Read();
    // A status with no value means the tool did not end in time.
    ASSERT_TRUE(run.status.has_value()) << "the read never ended";
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(image));
}

struct LossCase {
    const char* name;
    bool program;
    const char* report;
};
void PrintTo(const LossCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkEndToEndLoss : public LinkEndToEnd, public ::testing::WithParamInterface<LossCase> {};

// The simulator, started with --pace, is destroyed once the transfer's phase message shows. The
// tool must notice the lost line and end with status 1 within the transfer time-out.
TEST_P(LinkEndToEndLoss, ARepeaterThatDiesEndsTheTransferAtOnce) {
    const LossCase& c = GetParam();
    const auto image = ImageWithChannels({0, 1, 2, 3, 4, 5, 6, 7});
    StartSimulator(image, {"--pace"});
    WriteWholeFile(dir / "program.rpt", ImageBytes(image));
    ChildProcess tool(TransferArgs(c.program), dir / "tool.out", dir / "tool.err");
    WaitForToolToSay(c.program ? "Sending data" : "Reading data");
    simulator.reset();  // the far end of the line hangs up
    const auto status = tool.Wait(kTransferTimeoutMs);
    ASSERT_TRUE(status.has_value()) << "the transfer never ended";
    // Status 1 is a failed transfer, as with a protocol fault.
    EXPECT_EQ(*status, 1);
    const std::string err = ReadWholeFile(dir / "tool.err");
    EXPECT_NE(err.find("The connection to the repeater was lost: the serial device"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(c.report), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir / "read.rpt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkEndToEndLoss,
                         ::testing::Values(LossCase{"Read", false, "Closing Com Port..."},
                                           LossCase{"Program", true,
                                                    "may hold part of the new configuration"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Every case runs against a simulator that delays block replies by 1500 ms, with "--timeout 2".
// The tool must stop with status 1 and say that the port is closed and what was written.
TEST_F(LinkEndToEnd, TheWholeJobEndsWhenItsTimeoutPasses) {
    StartSimulator(ImageWithChannels({0}), {"--fault", "slow,on=block-reply,ms=1500"});
    WriteWholeFile(dir / "program.rpt", ImageBytes(ImageWithChannels({0, 1})));
    const struct {
        std::vector<std::string> args;
        const char* report;
    } cases[] = {
        {{"read", "-o", (dir / "read.rpt").string()},
         "did not end within 2 s; the port is closed and nothing was written"},
        // The time ran out in the backup read, before anything was written.
        {{"program", (dir / "program.rpt").string()},
         "did not end within 2 s; the port is closed. Nothing was written.\n"},
    };
    for (const auto& c : cases) {
        // The port and "--timeout" go right after the command word, ahead of the command's own
        // arguments.
        std::vector<std::string> args = {c.args[0], "--port", simulator->Device(), "--timeout",
                                         "2"};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const ToolRun run = RunTool(dir, args);
        EXPECT_EQ(run.status, 1) << c.args[0];
        EXPECT_NE(run.err.find(c.report), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "read.rpt"));

    // Each of these values is a usage error with status 2; COM1 never comes into play.
    for (const char* bad : {"0", "-5", "abc", "86401", ""})
        EXPECT_EQ(RunTool(dir, {"read", "--port", "COM1", "--timeout", bad, "-o", "x.rpt"}).status,
                  2)
            << bad;
}

// The hex tokens of every trace line of one direction ("> " or "< "), in order.
std::vector<std::string> TraceTokens(const std::string& trace, const std::string& direction) {
    std::vector<std::string> tokens;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        // A trace line looks like "[time] > 05 06"; the tokens begin right after "] " and the
        // direction. "[1.2] > 05 06" with ">" gives "05" and "06".
        const std::size_t at = line.find("] " + direction);
        // Only lines that start with "[" are traces; other stderr text is skipped even if it
        // contains "] >".
        if (line.rfind("[", 0) != 0 || at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 2 + direction.size()));
        std::string word;
        while (words >> word) tokens.push_back(word);
    }
    return tokens;
}

// True when run occurs in tokens as a contiguous sequence, in order.
bool ContainsRun(const std::vector<std::string>& tokens, const std::vector<std::string>& run) {
    return std::search(tokens.begin(), tokens.end(), run.begin(), run.end()) != tokens.end();
}

// An empty configuration protected by the password SECRET1234.
kvr::RepeaterImage ProtectedImage() {
    // Reset starts from the default configuration, so the password is the only field set.
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Password, "SECRET1234");
    kvr::RepeaterImage image{};
    kvr::EncodeImage(system, image);
    return image;
}

// The password's scrambled bytes as a trace shows them unmasked.
std::vector<std::string> ScrambledPassword(const kvr::RepeaterImage& image) {
    std::vector<std::string> scrambled;
    for (std::size_t i = 0; i < kvr::kPasswordLength; ++i) {
        char hex[3];
        // Each password byte of the image is printed as two lowercase hex digits, as the trace
        // prints it; a buffer of 3 leaves room for the terminator.
        std::snprintf(hex, sizeof hex, "%02x", image[kvr::kPasswordOffset + i]);
        scrambled.push_back(hex);
    }
    return scrambled;
}

// The header block travels ">" when programming and "<" when reading. Only a raw trace may show
// the scrambled password bytes; a plain trace shows "**" in their place.
TEST_F(LinkEndToEnd, TraceHidesThePasswordBytesUnlessAskedForRaw) {
    const kvr::RepeaterImage image = ProtectedImage();
    const std::vector<std::string> scrambled = ScrambledPassword(image);
    // Masked bytes print as "**", kPasswordLength of them in a row.
    const std::vector<std::string> hidden(kvr::kPasswordLength, "**");
    StartSimulator(image);

    struct TraceCase {
        std::vector<std::string> args;
        const char* direction;  // where the header block travels
        bool raw;
    };
    const std::string port = simulator->Device();
    const std::string programFile = (dir / "program.rpt").string();
    const std::string readFile = (dir / "read.rpt").string();
    WriteWholeFile(dir / "program.rpt", ImageBytes(image));
    const TraceCase cases[] = {
        {{"program", "--port", port, "--trace", "--password-stdin", programFile}, ">", false},
        {{"program", "--port", port, "--trace-raw", "--password-stdin", programFile}, ">", true},
        {{"read", "--port", port, "--trace", "-o", readFile}, "<", false},
        {{"read", "--port", port, "--trace-raw", "-o", readFile}, "<", true},
    };
    for (const TraceCase& c : cases) {
        const ToolRun run = RunTool(dir, c.args, "SECRET1234\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const auto tokens = TraceTokens(run.err, c.direction);
        EXPECT_EQ(ContainsRun(tokens, scrambled), c.raw) << c.args[0] << " " << c.args[3];
        EXPECT_EQ(ContainsRun(tokens, hidden), !c.raw) << c.args[0] << " " << c.args[3];
        // The header block's checksum would give the password bytes' sum.
        const auto password =
            std::search(tokens.begin(), tokens.end(), (c.raw ? scrambled : hidden).begin(),
                        (c.raw ? scrambled : hidden).end());
        // At least 256 tokens from the password's first byte to the end, so the index below stays
        // inside the vector.
        ASSERT_GE(tokens.end() - password, 256);
        // password - 1 + 256 is 255 tokens past the password's first byte. It must be "**" in a
        // masked trace and something else in a raw one.
        EXPECT_EQ(*(password - 1 + 256) == "**", !c.raw) << c.args[0] << " " << c.args[3];
    }
    // Masking applies to the trace only; the read file keeps the scrambled password bytes.
    EXPECT_EQ(ReadWholeFile(dir / "read.rpt"), ImageBytes(image)) << "the file keeps every byte";
}

// The report for a problem: its sections, the traces of the last transfers
// with the password masked even when they were shown raw, and nothing of the
// configuration's own texts or files.
TEST_F(LinkEndToEnd, DiagnosticsReportKeepsTheLastTransfersWithoutThePassword) {
    const kvr::RepeaterImage image = ProtectedImage();
    const std::vector<std::string> scrambled = ScrambledPassword(image);
    StartSimulator(image);
    const std::string programFile = (dir / "secret-site.rpt").string();
    WriteWholeFile(dir / "secret-site.rpt", ImageBytes(image));
    // Six transfers: the report keeps the last five.
    for (int i = 0; i < 3; ++i) {
        // Each round is one raw-traced program and one read, six transfers in all, so the report
        // must drop the oldest.
        ASSERT_EQ(RunTool(dir,
                          {"program", "--port", simulator->Device(), "--trace-raw", "--no-backup",
                           "--no-verify", "--password-stdin", programFile},
                          "SECRET1234\n")
                      .status,
                  0);
        ASSERT_EQ(Read().status, 0);
    }

    const std::string report = (dir / "report.txt").string();
    const ToolRun run = RunTool(dir, {"diagnostics", "-o", report});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadWholeFile(report);
    // Every section heading must appear. Headings that end in "\n" match only where they stand
    // alone on their line.
    for (const char* section : {"Program: kvrtool ", "Operating system: ", "Qt: ",
                                "Serial devices\n", "Settings\n", "Last transfers\n"})
        EXPECT_NE(text.find(section), std::string::npos) << section << "\n" << text;
    std::size_t traces = 0;
    // Every "kvrtool " is scanned and counted only when "program" or "read" follows; 15 and 12 are
    // the lengths of "kvrtool program" and "kvrtool read". The version line "Program: kvrtool ..."
    // is therefore not counted.
    for (std::size_t at = text.find("kvrtool "); at != std::string::npos;
         at = text.find("kvrtool ", at + 1))
        traces += text.compare(at, 15, "kvrtool program") == 0 ||
                  text.compare(at, 12, "kvrtool read") == 0;
    EXPECT_EQ(traces, 5u);
    const auto sent = TraceTokens(text, ">");
    // Traces recorded with --trace-raw still appear masked in the report.
    EXPECT_TRUE(ContainsRun(sent, std::vector<std::string>(kvr::kPasswordLength, "**")));
    EXPECT_FALSE(ContainsRun(sent, scrambled));
    EXPECT_FALSE(ContainsRun(TraceTokens(text, "<"), scrambled));
    // Neither the password text nor the name of the programmed file appears in the report.
    EXPECT_EQ(text.find("SECRET1234"), std::string::npos);
    EXPECT_EQ(text.find("secret-site"), std::string::npos);
}

TEST_F(LinkEndToEnd, MissingDeviceIsNamed) {
    const ToolRun run =
        RunTool(dir, {"read", "--port", "/dev/kvr-no-such-device", "-o", (dir / "r.rpt").string()});
    // Status 1 means a failed transfer, not a usage error.
    EXPECT_EQ(run.status, 1);
    // The system's reason alone: "already in use" would contradict it.
    EXPECT_NE(run.err.find("The serial device '/dev/kvr-no-such-device' does not exist"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("already in use or otherwise unavailable"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "r.rpt"));
}

// An output path in a missing folder is refused before the port is opened, so no transfer runs
// only to fail when saving.
TEST_F(LinkEndToEnd, ReadIntoAMissingFolderFailsBeforeTheTransfer) {
    StartSimulator(ImageWithChannels({0}));
    const ToolRun run = Read("no-such-folder/r.rpt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Opening COM port"), std::string::npos) << "no transfer was started";
}

// Each value is refused as out of range or not a number, including "0,1" with a comma. Both read
// and simulate reject it with status 1 before doing anything else.
TEST_F(LinkEndToEnd, ATestTimeScaleOutsideItsRangeIsRefused) {
    for (const std::string bad : {"0", "-0.5", "1.5", "abc", "0,1"}) {
        setenv("KVR_TEST_TIME_SCALE", bad.c_str(), 1);
        const std::string refusal =
            "KVR_TEST_TIME_SCALE is '" + bad + "'; it must be a number above 0 and at most 1";
        const ToolRun read =
            RunTool(dir, {"read", "--port", "/dev/kvr-no-such-device", "-o", "r.rpt"});
        EXPECT_EQ(read.status, 1) << bad;
        EXPECT_NE(read.err.find(refusal), std::string::npos) << read.err;
        EXPECT_EQ(read.err.find("Opening COM port"), std::string::npos)
            << "no transfer was started";
        const ToolRun simulate = RunTool(dir, {"simulate"});
        EXPECT_EQ(simulate.status, 1) << bad;
        EXPECT_NE(simulate.err.find(refusal), std::string::npos) << simulate.err;
    }
    // The variable is unset so that later tests run at normal speed. No ASSERT in the loop can
    // skip this line.
    unsetenv("KVR_TEST_TIME_SCALE");
}

// A missing port, missing output file, missing input file or unknown option gives 2. "--help" is
// not an error and gives 0.
TEST_F(LinkEndToEnd, UsageErrorsExitWith2) {
    EXPECT_EQ(RunTool(dir, {"read", "-o", "x.rpt"}).status, 2);
    EXPECT_EQ(RunTool(dir, {"read", "--port", "COM1"}).status, 2);
    EXPECT_EQ(RunTool(dir, {"program", "--port", "COM1"}).status, 2);
    EXPECT_EQ(RunTool(dir, {"read", "--bogus"}).status, 2);
    EXPECT_EQ(RunTool(dir, {"program", "--help"}).status, 0);
}

}  // namespace
}  // namespace kvrtest
