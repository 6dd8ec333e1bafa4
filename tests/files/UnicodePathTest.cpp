// Configuration files in folders whose names are not in the system's 8-bit
// code page: file names are UTF-8 text all the way to the file system.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "files/Utf8Path.h"
#include "image/ImageFile.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;
using kvrtest::ReadWholeFile;
using kvrtest::TempDir;

// Names go back to UTF-8 and are sorted, so the comparison depends neither on directory order nor
// on the native path encoding.
std::vector<std::string> Utf8Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(Utf8FromPath(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Byte i is first + 13i modulo 256, so Filled(1) and Filled(2) differ in every byte; at i = 1 they
// hold 14 and 15.
RepeaterImage Filled(unsigned char first) {
    RepeaterImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<unsigned char>(first + i * 13);
    return image;
}

struct ScriptCase {
    const char* script;
    std::string folder;  // UTF-8
    std::string file;    // UTF-8
};

const ScriptCase kScripts[] = {
    {"Latin with accents", "R\xC3\xA9p\xC3\xA9teurs", "Relais du Mont-Blanc \xC3\xA9t\xC3\xA9.rpt"},
    {"Cyrillic",
     "\xD0\xA0\xD0\xB5\xD1\x82\xD1\x80\xD0\xB0\xD0\xBD\xD1\x81\xD0\xBB\xD1\x8F\xD1\x82\xD0\xBE\xD1"
     "\x80\xD1\x8B",
     "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0.rpt"},
};

TEST(UnicodePaths, Utf8TextAndPathsConvertBothWays) {
    for (const ScriptCase& c : kScripts) {
        const std::string text = c.folder + "/" + c.file;
        // Each folder/file text must survive a round trip through the native path type unchanged.
        EXPECT_EQ(Utf8FromPath(PathFromUtf8(text)), text) << c.script;
    }
}

TEST(UnicodePaths, ImagesAreSavedOpenedAndReplacedInTheNamedFolder) {
    for (const ScriptCase& c : kScripts) {
        TempDir dir;
        const fs::path folder = dir.Path() / PathFromUtf8(c.folder);
        fs::create_directory(folder);
        // The path is given to the image functions as UTF-8 text joined with '/', not as a native
        // path.
        const std::string file = Utf8FromPath(folder) + "/" + c.file;

        // The check runs while the file is still absent, then the file is written and replaced
        // once.
        CheckWritableTarget(file, kImageSize);
        WriteImageFile(file, Filled(1));
        EXPECT_EQ(ReadImageFile(file), Filled(1)) << c.script;
        WriteImageFile(file, Filled(2));
        EXPECT_EQ(ReadImageFile(file), Filled(2)) << c.script;

        // The very folder and file, named right, and no temporary file left.
        EXPECT_EQ(Utf8Names(dir.Path()), std::vector<std::string>{c.folder}) << c.script;
        EXPECT_EQ(Utf8Names(folder), std::vector<std::string>{c.file}) << c.script;
        // The bytes are read through the native path, so the data is checked to have gone under
        // the right name and not only through the same conversion.
        const std::string bytes = ReadWholeFile(folder / PathFromUtf8(c.file));
        const RepeaterImage second = Filled(2);
        EXPECT_EQ(bytes, std::string(second.begin(), second.end())) << c.script;
    }
}

TEST(UnicodePaths, FailuresNameTheFileInUtf8) {
    for (const ScriptCase& c : kScripts) {
        TempDir dir;
        // The folder is never created, so the read fails and the message must carry this UTF-8
        // path unchanged inside quotes.
        const std::string missing = Utf8FromPath(dir.Path()) + "/" + c.folder + "/" + c.file;
        try {
            ReadImageFile(missing);
            ADD_FAILURE() << c.script << ": no FileError";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("'" + missing + "'"), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace kvr
