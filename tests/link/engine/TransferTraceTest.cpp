// The traces kept for a problem report: long ones cut to their beginning and
// end, only the newest few kept, and the report that shows them.

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "link/DiagnosticsReport.h"
#include "link/TransferTrace.h"

namespace kvrtest {
namespace {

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
    EXPECT_TRUE(folder.Newest().empty());
    for (int i = 0; i < 8; ++i) {
        kvr::TransferTrace trace("transfer " + std::to_string(i), 0);
        folder.Save(trace, 1000 + i);
    }
    std::ofstream(dir / "traces/notes.txt") << "not a trace";
    const auto kept = folder.Newest();
    ASSERT_EQ(kept.size(), kvr::TraceFolder::kKept);
    EXPECT_EQ(kept.front().text.rfind("transfer 7", 0), 0u);
    EXPECT_EQ(kept.back().text.rfind("transfer 3", 0), 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "traces"),
                            std::filesystem::directory_iterator{}),
              6);  // five traces and the stranger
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
    facts.traces.push_back({"1-a.trace", "kvrtool read on /dev/ttyUSB0\n"});
    const std::string full = kvr::FormatDiagnosticsReport(facts);
    for (const char* said :
         {"ttyUSB0 (FTDI)\n  names: /dev/ttyUSB0 COM1\n  held by PID 812 (minicom)\n",
          "KVR.cfg port = COM3\n", "[1-a.trace]\nkvrtool read on /dev/ttyUSB0\n"})
        EXPECT_NE(full.find(said), std::string::npos) << said;
}

}  // namespace
}  // namespace kvrtest
