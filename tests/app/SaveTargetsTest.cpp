// The file chosen for Save As, Export as text or CSV and Export as PDF: the
// open document's own file is kept from an export, and a folder, a pipe or a
// device is refused before it is opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ControllerRig.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;
using kvr::MessageKind;
using kvrtest::ControllerRig;

// One command under test: run sends it through the controller, isExport picks which of a target's
// expectations applies, and exported is the object named in an own-file refusal.
struct CommandCase {
    const char* name;
    std::function<void(kvr::MainWindowController&)> run;
    bool isExport;
    const char* exported;  // what the refusal says an export writes
};

const CommandCase kCommands[] = {
    {"Save As", [](kvr::MainWindowController& c) { c.Run(kvr::Command::SaveAs); }, false, ""},
    {"Export as text", [](kvr::MainWindowController& c) { c.Run(kvr::Command::ExportAsText); },
     true, "the listing"},
    {"Export as CSV", [](kvr::MainWindowController& c) { c.Run(kvr::Command::ExportAsCsv); }, true,
     "the listing"},
    {"Export as PDF", [](kvr::MainWindowController& c) { c.Run(kvr::Command::ExportPdf); }, true,
     "the PDF"},
};

// The three outcomes a target can have; the checks below switch on it.
enum class Expect { Written, RefusedAsOwnFile, RefusedAsNotAFile };

// One kind of chosen path, with separate outcomes for Save As and for the exports, since Save As
// may write over the document's own file.
struct TargetCase {
    const char* name;
    // Makes the target in `folder`, beside the document "club.rpt"; its path.
    std::function<fs::path(const fs::path& folder)> make;
    Expect forSave;
    Expect forExport;
    const char* reason;  // of a refusal as not a file
};

std::vector<TargetCase> TargetCases() {
    std::vector<TargetCase> cases = {
        {"a new file", [](const fs::path& f) { return f / "new.out"; }, Expect::Written,
         Expect::Written, ""},
        {"the document's own file", [](const fs::path& f) { return f / "club.rpt"; },
         Expect::Written, Expect::RefusedAsOwnFile, ""},
        {"a hard link to the document's file",
         [](const fs::path& f) {
             // A second path naming the same file as club.rpt; the exports are still expected to
             // refuse it even though the path text differs.
             fs::create_hard_link(f / "club.rpt", f / "hard.rpt");
             return f / "hard.rpt";
         },
         Expect::Written, Expect::RefusedAsOwnFile, ""},
        {"a folder",
         [](const fs::path& f) {
             fs::create_directory(f / "folder.out");
             return f / "folder.out";
         },
         Expect::RefusedAsNotAFile, Expect::RefusedAsNotAFile, "it is a folder, not a file"},
    };
#if !defined(_WIN32)
    cases.push_back({"a symbolic link to the document's file",
                     [](const fs::path& f) {
                         // The link target is relative, so it resolves to club.rpt in the link's
                         // own folder.
                         fs::create_symlink("club.rpt", f / "link.rpt");
                         return f / "link.rpt";
                     },
                     Expect::Written, Expect::RefusedAsOwnFile, ""});
    // Opening a pipe for writing waits for a reader: the window would freeze.
    cases.push_back({"a named pipe",
                     [](const fs::path& f) {
                         // Makes a FIFO that only the owner can read and write; mkfifo returns 0
                         // on success.
                         EXPECT_EQ(mkfifo((f / "pipe.out").c_str(), 0600), 0);
                         return f / "pipe.out";
                     },
                     Expect::RefusedAsNotAFile, Expect::RefusedAsNotAFile,
                     "it is a pipe, not a file"});
    // The existing device node is used as it is; nothing is made in the folder.
    cases.push_back({"a device", [](const fs::path&) { return fs::path("/dev/null"); },
                     Expect::RefusedAsNotAFile, Expect::RefusedAsNotAFile,
                     "it is a device, not a file"});
#endif
    return cases;
}

TEST(SaveTargets, AnExportNeverReplacesTheDocumentAndNothingIsWrittenIntoWhatIsNoFile) {
    for (const CommandCase& command : kCommands) {
        // TargetCases is rebuilt for each command and a new rig is made for each pair, so each
        // make runs beside a freshly written club.rpt.
        for (const TargetCase& target : TargetCases()) {
            SCOPED_TRACE(std::string(command.name) + " onto " + target.name);
            ControllerRig rig;
            rig.Load(kvrtest::SampleSystem());
            const std::string document = rig.WriteRpt("club.rpt", kvrtest::SampleSystem());
            // The document's bytes before the command, compared after an own-file refusal to show
            // the file was left untouched.
            const std::string documentBytes = kvrtest::ReadWholeFile(document);
            rig.MutableState().FileName = document;
            const std::string path = target.make(rig.folder.Path()).string();
            rig.ui.saveChoices.push_back(path);
            command.run(rig.controller);

            const Expect expect = command.isExport ? target.forExport : target.forSave;
            // A PDF counts as written when the rig's window recorded it. For the other commands a
            // file on disk alone is no proof, because the own-file and link targets are already
            // regular files. So the expected outcome is required too, and refusals are checked by
            // their message and by unchanged bytes below.
            const bool written = command.name == std::string("Export as PDF")
                                     ? !rig.ui.pdfs.empty()
                                     : expect == Expect::Written && fs::is_regular_file(path);
            EXPECT_EQ(written, expect == Expect::Written);
            // gtest builds the streamed message only when the check fails, so front() is read only
            // when errors is not empty.
            EXPECT_TRUE(rig.ui.errors.empty()) << rig.ui.errors.front();
            ASSERT_EQ(rig.ui.messages.size(), 1u);
            const kvrtest::ShownMessage& message = rig.ui.messages[0];
            switch (expect) {
                case Expect::Written:
                    EXPECT_EQ(message.kind, MessageKind::Information);
                    EXPECT_EQ(message.text, "File saved as " + path);
                    break;
                case Expect::RefusedAsOwnFile:
                    EXPECT_EQ(message.kind, MessageKind::Warning);
                    EXPECT_EQ(message.text,
                              "'" + path +
                                  "' is the configuration being exported; name another file for " +
                                  command.exported + ".");
                    EXPECT_EQ(kvrtest::ReadWholeFile(document), documentBytes);
                    break;
                case Expect::RefusedAsNotAFile:
                    EXPECT_EQ(message.kind, MessageKind::Warning);
                    EXPECT_EQ(message.text, "Cannot write '" + path + "': " + target.reason + ".");
                    EXPECT_FALSE(fs::is_regular_file(path));
                    break;
            }
            // A refusal beeps once before its warning; a written file shows its information with
            // no beep.
            EXPECT_EQ(message.beepsBefore, expect == Expect::Written ? 0 : 1);
            // Only a written Save As moves the document to the new path, as with Save As onto
            // new.out; an export or any refusal keeps club.rpt.
            EXPECT_EQ(rig.State().FileName,
                      command.isExport || expect != Expect::Written ? document : path)
                << "a refused Save As keeps the document's file";
        }
    }
}

}  // namespace
