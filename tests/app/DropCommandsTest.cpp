// Files dropped on the main window: a repeater file opens as Open opens it, a
// CSV listing is imported after a question, anything else is refused saying why.

#include <gtest/gtest.h>

#include "ControllerRig.h"
#include "model/ExportBuilder.h"

namespace {

using kvr::Answer;
using kvrtest::ControllerRig;

class DropTest : public ::testing::Test, public ControllerRig {};

TEST_F(DropTest, EachKindOfDropDoesWhatItSays) {
    kvr::RepeaterSystem edited = kvrtest::SampleSystem();
    edited.MutableChannel(2).Reset(2);
    const std::string site = WriteRpt("site.rpt", kvrtest::SampleSystem());
    const std::string upper = WriteRpt("SITE2.RPT", edited);
    const std::string listing = (folder / "listing.csv").string();
    kvrtest::WriteWholeFile(listing, kvr::BuildExport(edited, true));
    const std::string text = (folder / "notes.txt").string();
    kvrtest::WriteWholeFile(text, "hello");

    struct Case {
        const char* what;
        std::vector<std::string> dropped;
        std::vector<Answer> answers;
        std::string fileAfter;    // the document's file after the drop
        int channelsInUse;        // of the document after the drop
        std::string lastMessage;  // "" when none was shown
    };
    const Case cases[] = {
        {"a listing with no document",
         {listing},
         {},
         "",
         0,
         "Open or make a configuration first: a CSV listing is imported into one."},
        {"a repeater file", {site}, {}, site, 2, ""},
        {"a listing, answered No",
         {listing},
         {Answer::No},
         site,
         2,
         "Import the CSV listing 'listing.csv' into this configuration?"},
        // The listing leaves out a channel in use: the import asks about that too.
        {"a listing, answered Yes",
         {listing},
         {Answer::Yes, Answer::Yes},
         site,
         1,
         "The listing holds fewer channels than this configuration has in use: importing it "
         "empties 1 channel. Do you want to import it?"},
        {"a text file",
         {text},
         {},
         site,
         1,
         "'notes.txt' is neither a repeater file (.rpt) nor a CSV listing (.csv), so it was not "
         "opened."},
        {"two files",
         {site, listing},
         {},
         site,
         1,
         "Drop one file at a time: a repeater file (.rpt) to open, or a CSV listing (.csv) to "
         "import."},
        // The imported change is not saved: Open asks first, and No lets it go.
        {"a repeater file in capitals",
         {upper},
         {Answer::No},
         upper,
         1,
         "You have unsaved changes that will be lost.\r\nDo you want to save your work?"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ui.answers.assign(c.answers.begin(), c.answers.end());
        controller.FilesDropped(c.dropped);
        int inUse = 0;
        for (int channel = 0; channel < kvr::RepeaterChannel::kChannelCount; ++channel)
            inUse += State().CurrentSystem.Channel(channel).IsEmpty() ? 0 : 1;
        EXPECT_EQ(State().FileName, c.fileAfter) << c.what;
        EXPECT_EQ(inUse, c.channelsInUse) << c.what;
        EXPECT_EQ(ui.messages.empty() ? "" : ui.messages.back().text, c.lastMessage) << c.what;
        EXPECT_TRUE(ui.answers.empty()) << c.what << ": a question was not asked";
    }
}

}  // namespace
