/*
 * Exports the repeater listing with ExportPdf and reads it back through pdftotext, either as plain
 * pages split at form feeds or as word boxes in points. The tests check page numbers and headers
 * on every page, the title on page 1, each channel's lines, the type size, and the use of the
 * printable width on Letter and A4, with the paper picked by locale. They also cover a long file
 * name, an existing file, a missing folder and an empty configuration. Where pdftotext cannot run,
 * the tests that read text are skipped, some after first checking that a PDF was written.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ConfigurationImages.h"
#include "TempDir.h"
#include "files/FileError.h"
#include "files/Utf8Path.h"
#include "gui/ListingPrinter.h"

namespace {

using kvrtest::TempDir;

std::string ExportedPdf(const TempDir& dir, const kvr::RepeaterSystem& system) {
    const std::string path = kvr::Utf8FromPath(dir / "club listing.pdf");
    kvr::ExportPdf(kvr::BuildListingReport(system, "club.rpt", "15 December 2026"), path);
    return path;
}

// Gives an empty string when pdftotext is not on the search path.
QString PdfToText() {
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// Why this run cannot read a PDF back, or "" when it can.
std::string WhyPdfsCannotBeRead() {
#ifdef Q_OS_WIN
    return "no pdftotext in the Windows tests' run under Wine";
#else
    // An empty result means the PDF can be read back.
    return PdfToText().isEmpty() ? "pdftotext is not installed (Debian package poppler-utils)" : "";
#endif
}

// The PDF's pages as pdftotext lays them out.
std::vector<std::string> PdfPages(const std::string& path) {
    QProcess process;
    // "-layout" keeps the columns in place, and "-" sends the text to standard output;
    // waitForFinished(-1) waits without a time limit.
    process.start(PdfToText(),
                  {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
    process.waitForFinished(-1);
    const std::string text = process.readAllStandardOutput().toStdString();
    std::vector<std::string> pages;
    std::size_t start = 0;
    // pdftotext ends each page with a form feed, so each feed closes one page. For example,
    // "A\fB\f" gives ["A", "B"], and any text after the last feed is dropped.
    for (std::size_t feed = text.find('\f'); feed != std::string::npos;
         feed = text.find('\f', start)) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

bool IsPdf(const std::string& path) {
    // rfind from position 0 only matches at the start, so this checks the file's prefix.
    return kvrtest::ReadWholeFile(path).rfind("%PDF-", 0) == 0;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search restarts one character past each match, so overlapping matches count: "aa" occurs
    // 3 times in "aaaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(PdfListing, ReadsBackWithTitleChannelsWholeLinesAndPageNumbers) {
    TempDir dir;
    const kvr::RepeaterSystem system = kvrtest::FullListingConfiguration();
    const std::string path = ExportedPdf(dir, system);
    ASSERT_TRUE(IsPdf(path));
    const std::string whyNot = WhyPdfsCannotBeRead();
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    const std::vector<std::string> pages = PdfPages(path);

    ASSERT_GT(pages.size(), 1u);
    const std::string count = std::to_string(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Every page carries "Page i of N", with N the number of pages found.
        EXPECT_NE(pages[i].find("Page " + std::to_string(i + 1) + " of " + count),
                  std::string::npos)
            << pages[i];
        // The running header names the file and the model on every page.
        EXPECT_NE(pages[i].find("club.rpt - KVR-A1"), std::string::npos) << "header, page " << i;
    }
    for (const char* title :
         {"KVR repeater configuration", "club.rpt", "KVR-A1", "15 December 2026"}) {
        EXPECT_NE(pages[0].find(title), std::string::npos) << title;
    }
    std::string all;
    for (const std::string& page : pages) all += page;
    // Each channel once, or once per band of columns where its lines are
    // wider than the page: as often as the first.
    const std::size_t perChannel = Occurrences(all, "RPT-0 ");
    EXPECT_GE(perChannel, 1u);
    for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c) {
        EXPECT_EQ(Occurrences(all, "RPT-" + std::to_string(c) + " "), perChannel) << c;
    }
    // The last column of the widest lines is on the page, not cut off at its edge.
    EXPECT_EQ(Occurrences(all, "Remote"), 16u);
    EXPECT_EQ(Occurrences(all, "Secs"), 16u);
}

// A word of the PDF as pdftotext places it, in points from the page's top left.
struct PdfWord {
    // Left and right are x, top and bottom are y, all from pdftotext's word box.
    double left, top, right, bottom;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// Parses pdftotext's -bbox HTML in document order. At each step the next page element and the next
// word element after `at` are both searched, and whichever starts first is taken. A word before
// any page ends the loop, and word text is kept as written, so HTML entities stay escaped.
std::vector<PdfPage> PdfWords(const std::string& path) {
    QProcess process;
    process.start(PdfToText(),
                  {QStringLiteral("-bbox"), QString::fromStdString(path), QStringLiteral("-")});
    process.waitForFinished(-1);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression page(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>"));
    std::vector<PdfPage> pages;
    qsizetype at = 0;
    while (true) {
        const QRegularExpressionMatch nextPage = page.match(html, at);
        const QRegularExpressionMatch nextWord = word.match(html, at);
        if (nextPage.hasMatch() &&
            (!nextWord.hasMatch() || nextPage.capturedStart() < nextWord.capturedStart())) {
            pages.push_back({nextPage.captured(1).toDouble(), nextPage.captured(2).toDouble(), {}});
            at = nextPage.capturedEnd();
        } else if (nextWord.hasMatch() && !pages.empty()) {
            pages.back().words.push_back(
                {nextWord.captured(1).toDouble(), nextWord.captured(2).toDouble(),
                 nextWord.captured(3).toDouble(), nextWord.captured(4).toDouble(),
                 nextWord.captured(5).toStdString()});
            at = nextWord.capturedEnd();
        } else {
            break;
        }
    }
    return pages;
}

// The paper follows the user's locale: Letter where it measures in inches.
class LocaleForPaper {
  public:
    // previous_ is built from the default locale before the body sets the new one; the destructor
    // puts it back, also when an assertion leaves the scope early.
    explicit LocaleForPaper(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleForPaper() { QLocale::setDefault(previous_); }
    LocaleForPaper(const LocaleForPaper&) = delete;
    LocaleForPaper& operator=(const LocaleForPaper&) = delete;

  private:
    QLocale previous_;
};

TEST(PdfListing, IsSetInTenPointTypeAcrossThePrintableWidthOfLetterAndA4) {
    // 15 mm in points: 15 / 25.4 * 72 ≈ 42.52.
    constexpr double kMarginPt = 15.0 / 25.4 * 72.0;
    // The width is in points: Letter is 8.5 in = 612, and A4 is 210 mm ≈ 595.3. The US locale
    // should give Letter and the German one A4.
    const struct {
        const char* paper;
        QLocale locale;
        double width;
    } papers[] = {
        {"Letter", QLocale(QLocale::English, QLocale::UnitedStates), 612.0},
        {"A4", QLocale(QLocale::German, QLocale::Germany), 595.3},
    };
    const std::string whyNot = WhyPdfsCannotBeRead();
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.paper);
        TempDir dir;
        std::vector<PdfPage> pages;
        {
            // The locale is changed only while the PDF is written and is restored before the
            // checks.
            const LocaleForPaper locale(paper.locale);
            pages = PdfWords(ExportedPdf(dir, kvrtest::FullListingConfiguration()));
        }
        ASSERT_FALSE(pages.empty());
        EXPECT_NEAR(pages[0].width, paper.width, 1.0);
        double left = pages[0].width;
        double right = 0;
        double lowest = 1000;  // the smallest and largest word heights
        double highest = 0;
        double narrowest = 1000;  // the smallest character advance of a word
        double beyondMargin = 0;  // how far the farthest word reaches into the right margin
        std::string all;
        for (const PdfPage& page : pages) {
            for (const PdfWord& word : page.words) {
                left = std::min(left, word.left);
                right = std::max(right, word.right);
                all += word.text + " ";
                lowest = std::min(lowest, word.bottom - word.top);
                highest = std::max(highest, word.bottom - word.top);
                // Text is UTF-8, so a word with non-ASCII characters has more bytes than
                // characters; such words, and words under 4 bytes, are left out of the advance.
                const bool ascii = std::all_of(word.text.begin(), word.text.end(),
                                               [](char c) { return (c & 0x80) == 0; });
                if (word.text.size() >= 4 && ascii)
                    narrowest = std::min(narrowest, (word.right - word.left) /
                                                        static_cast<double>(word.text.size()));
                // This is negative for words inside the margin, and starting from 0 lets only
                // overreaching words count.
                beyondMargin = std::max(beyondMargin, word.right - (page.width - kMarginPt));
            }
        }
        // A 10 or 11 point fixed-pitch font: its box is a little taller than
        // its size, its characters 0.6 of it wide.
        EXPECT_GE(lowest, 10.0);
        // 11 * 1.25 = 13.75 pt tallest box, and 10 * 0.55 = 5.5 pt narrowest advance.
        EXPECT_LE(highest, 11.0 * 1.25);
        EXPECT_GE(narrowest, 10.0 * 0.55);
        // Nothing reaches into the right margin, where it would be cut.
        EXPECT_LE(beyondMargin, 1.0);
        // On Letter, 612 - 2 * 42.52 ≈ 526.96 pt printable, of which at least about 447.9 pt must
        // be spanned.
        const double printable = pages[0].width - 2 * kMarginPt;
        EXPECT_GE(right - left, 0.85 * printable);
        // Every column is on the paper: each channel's and each user's last columns.
        EXPECT_EQ(Occurrences(all, "Remote "), 16u);
        EXPECT_EQ(Occurrences(all, "Secs "), 16u);
        for (int c = 0; c < kvr::RepeaterChannel::kChannelCount; ++c)
            EXPECT_GE(Occurrences(all, "RPT-" + std::to_string(c) + " "), 1u) << c;
    }
}

TEST(PdfListing, ALongFileNameIsShortenedAndLeavesTheListingAsItIs) {
    TempDir dir;
    std::string longName;
    // The name is 30 components "/folder-0" to "/folder-29" and then "/club.rpt".
    for (int i = 0; i < 30; ++i) longName += "/folder-" + std::to_string(i);
    longName += "/club.rpt";
    const std::string shortPath = kvr::Utf8FromPath(dir / "short.pdf");
    const std::string longPath = kvr::Utf8FromPath(dir / "long.pdf");
    kvr::ExportPdf(kvr::BuildListingReport(kvrtest::FullListingConfiguration(), "club.rpt", "d"),
                   shortPath);
    kvr::ExportPdf(kvr::BuildListingReport(kvrtest::FullListingConfiguration(), longName, "d"),
                   longPath);
    ASSERT_TRUE(IsPdf(longPath));
    const std::string whyNot = WhyPdfsCannotBeRead();
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;

    const std::vector<std::string> pages = PdfPages(longPath);
    // The page count must match that of the same listing with the short name.
    EXPECT_EQ(pages.size(), PdfPages(shortPath).size()) << "the listing's lines per page changed";
    ASSERT_FALSE(pages.empty());
    const std::size_t file = pages[0].find("File:");
    ASSERT_NE(file, std::string::npos) << pages[0];
    // The "File:" line up to its newline must keep both the name's start and its end.
    const std::string fileLine = pages[0].substr(file, pages[0].find('\n', file) - file);
    EXPECT_NE(fileLine.find("/folder-0/"), std::string::npos) << fileLine;
    EXPECT_NE(fileLine.find("/club.rpt"), std::string::npos) << fileLine;
}

TEST(PdfListing, ReplacesAnExistingFileWhole) {
    TempDir dir;
    const std::string path = kvr::Utf8FromPath(dir / "club listing.pdf");
    // A 1 MiB file of 'x' is put in place first; after the export no run of 'x' may remain, so
    // none of the old content outlives the new file.
    kvrtest::WriteWholeFile(dir / "club listing.pdf", std::string(1 << 20, 'x'));
    ExportedPdf(dir, kvrtest::FullListingConfiguration());
    const std::string pdf = kvrtest::ReadWholeFile(path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pdf.find("xxxx"), std::string::npos);
}

TEST(PdfListing, MissingFolderFailsAndWritesNothing) {
    TempDir dir;
    // The folder "gone" does not exist. ExportPdf throws FileError and leaves nothing at all in
    // dir.
    const std::string path = kvr::Utf8FromPath(dir / "gone" / "listing.pdf");
    EXPECT_THROW(
        kvr::ExportPdf(kvr::BuildListingReport(kvrtest::FullListingConfiguration(), "", "d"), path),
        kvr::FileError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(PdfListing, EmptyConfigurationIsOnePage) {
    TempDir dir;
    // After Reset no channel is in use, so the listing is one page with the message and "Page 1 of
    // 1".
    kvr::RepeaterSystem system;
    system.Reset();
    const std::string path = ExportedPdf(dir, system);
    ASSERT_TRUE(IsPdf(path));
    const std::string whyNot = WhyPdfsCannotBeRead();
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    const std::vector<std::string> pages = PdfPages(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("No channel in use."), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1 of 1"), std::string::npos);
}

}  // namespace
