// The user guide window: it opens at the section a window asks for with that
// section's heading in view, its links lead to their sections, one guide per
// owning window is reused, Escape and Ctrl+W close it, and the page sets no
// colours of its own, so a dark palette reads as well as a light one.

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QWidget>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "app/GuideSection.h"
#include "gui/UserGuideWindow.h"

namespace {

using kvr::GuideSection;

// Pairs a guide section with the heading text the page opens it at.
struct SectionHeading {
    GuideSection section;
    const char* heading;
};

// The heading each section opens at, as the page words it.
const std::vector<SectionHeading> kHeadings = {
    {GuideSection::Contents, "KVR Repeater Programmer: User Guide"},
    {GuideSection::GettingStarted, "Getting started"},
    {GuideSection::Programming, "Reading and programming safely"},
    {GuideSection::Backups, "Backups and restore"},
    {GuideSection::Importing, "Importing, pasting and comparing"},
    {GuideSection::Printing, "Printing and exporting"},
    {GuideSection::CommandLine, "The command line: kvrtool"},
    {GuideSection::SerialLinux, "Serial devices on Linux"},
    {GuideSection::SerialWindows, "Serial ports on Windows"},
    {GuideSection::SystemEditor, "The system editor"},
    {GuideSection::ChannelEditor, "The channel editor"},
    {GuideSection::UserEditor, "The user editor"},
    {GuideSection::PasswordPrompt, "The password prompt"},
};

// The guide's page is the child browser named "GuideBrowser".
QTextBrowser* BrowserOf(const QWidget& guide) {
    return Find<QTextBrowser>(guide, "GuideBrowser");
}

// Every anchor name the page defines.
std::set<std::string> AnchorNames(const QTextDocument& page) {
    // Walks every fragment of every block and collects its anchor names. The set keeps each name
    // once, so a count of 1 shows that a name is there, not that it is defined only once.
    std::set<std::string> names;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                names.insert(name.toStdString());
    return names;
}

// Every link of the page: its text and its address.
struct Link {
    std::string text;
    std::string href;
    // The fragment's character position in the document, used to put a cursor inside the link.
    int position;
};
// Keeps only fragments that are anchors with a non-empty address, so bare anchor targets are
// skipped. A link whose text changes format partway yields one entry per fragment.
std::vector<Link> Links(const QTextDocument& page) {
    std::vector<Link> links;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.push_back({fragment.text().toStdString(), format.anchorHref().toStdString(),
                                 fragment.position()});
        }
    }
    return links;
}

// Returns the first heading block (level above 0) whose trimmed text matches, or an invalid block
// if there is none.
QTextBlock HeadingBlock(const QTextDocument& page, const char* heading) {
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 &&
            block.text().trimmed() == QString::fromUtf8(heading))
            return block;
    return {};
}

// The heading's line lies wholly within the browser's visible area.
::testing::AssertionResult HeadingInView(const QTextBrowser& browser, const char* heading) {
    // Compares the block's rect in document coordinates with the span from the scroll value down
    // one viewport height. For example, a heading at 1200 to 1230 is in view when the scroll value
    // is 1180 and the viewport is 400 tall (1180 to 1580).
    const QTextBlock block = HeadingBlock(*browser.document(), heading);
    if (!block.isValid()) return ::testing::AssertionFailure() << "no heading '" << heading << "'";
    const QRectF rect = browser.document()->documentLayout()->blockBoundingRect(block);
    const int top = browser.verticalScrollBar()->value();
    const int bottom = top + browser.viewport()->height();
    if (rect.top() >= top && rect.bottom() <= bottom) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "'" << heading << "' spans " << rect.top() << " to " << rect.bottom() << ", the view "
           << top << " to " << bottom;
}

// Lets a closed guide go.
void DeleteClosedWindows() {
    // Runs the queued deleteLater calls, so a guide that deletes itself on close is gone and the
    // QPointers that watch it turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each guide is opened from a shown, exposed owner window. Guides left open are its children and
// go when it is destroyed.
class UserGuideWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner_.resize(400, 300);
        owner_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    }

    QWidget owner_;
};

// Each section the program may ask for must have its anchor in the page. Matching the two lengths
// makes a section added without a row in kHeadings fail here.
TEST_F(UserGuideWindowTest, EveryAnchorTheProgramMayAskForIsInThePage) {
    QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::Contents);
    const std::set<std::string> names = AnchorNames(*BrowserOf(*guide)->document());
    for (const GuideSection section : kvr::kAllGuideSections)
        EXPECT_EQ(names.count(kvr::GuideAnchor(section)), 1u) << kvr::GuideAnchor(section);
    EXPECT_EQ(std::size(kvr::kAllGuideSections), kHeadings.size());
}

// Each guide is closed and deleted before the next row, so the next request opens a fresh window
// at that section instead of moving one already open.
TEST_F(UserGuideWindowTest, OpensAtEachSectionWithItsHeadingInView) {
    for (const SectionHeading& row : kHeadings) {
        SCOPED_TRACE(row.heading);
        QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, row.section);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(guide.data()));
        const QTextBrowser* browser = BrowserOf(*guide);
        // The page is long enough that a section far down is out of view at its top.
        ASSERT_GT(browser->document()->size().height(), 3.0 * browser->viewport()->height());
        EXPECT_TRUE(HeadingInView(*browser, row.heading));
        guide->close();
        DeleteClosedWindows();
    }
}

// Every link's address must start with '#' and, once the '#' is stripped, name an anchor the page
// defines.
TEST_F(UserGuideWindowTest, EveryLinkLeadsToASectionOfThePage) {
    QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::Contents);
    const QTextDocument& page = *BrowserOf(*guide)->document();
    const std::set<std::string> names = AnchorNames(page);
    const std::vector<Link> links = Links(page);
    ASSERT_FALSE(links.empty());
    for (const Link& link : links) {
        SCOPED_TRACE(link.text);
        // Nothing outside the page: the guide is read offline.
        ASSERT_EQ(link.href.rfind('#', 0), 0u) << link.href;
        EXPECT_EQ(names.count(link.href.substr(1)), 1u) << link.href;
    }
}

// Back starts off because nothing has been followed yet.
TEST_F(UserGuideWindowTest, ClickingALinkShowsItsSectionAndBackReturns) {
    QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::Contents);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide.data()));
    QTextBrowser* browser = BrowserOf(*guide);
    auto* back = Find<QPushButton>(*guide, "BackButton");
    EXPECT_FALSE(back->isEnabled());

    const char* target = "The command line: kvrtool";
    int position = -1;
    for (const Link& link : Links(*browser->document()))
        if (link.text == target) position = link.position;
    ASSERT_GE(position, 0) << "the contents link no '" << target << "'";
    QTextCursor cursor(browser->document());
    // Two characters into the link puts the click point on the link's text rather than at its
    // edge. It must also lie inside the viewport, or the click would miss.
    cursor.setPosition(position + 2);
    const QPoint inLink = browser->cursorRect(cursor).center();
    ASSERT_TRUE(browser->viewport()->rect().contains(inLink));
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, inLink);

    EXPECT_TRUE(HeadingInView(*browser, target));
    EXPECT_FALSE(HeadingInView(*browser, "KVR Repeater Programmer: User Guide"));
    ASSERT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(HeadingInView(*browser, "KVR Repeater Programmer: User Guide"));
}

// The guide stays a non-modal child of the owner. Requests from any widget in that window,
// including the guide's own browser, return it moved to the asked-for section.
TEST_F(UserGuideWindowTest, OneGuidePerWindowIsMovedToTheNewSectionAndRaised) {
    QPointer<UserGuideWindow> first = ShowUserGuide(&owner_, GuideSection::Contents);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.data()));
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->parentWidget(), &owner_);

    // Asked again from a control inside the same window: the same guide, at the new place.
    auto* control = new QPushButton(&owner_);
    QPointer<UserGuideWindow> again = ShowUserGuide(control, GuideSection::UserEditor);
    EXPECT_EQ(again.data(), first.data());
    EXPECT_TRUE(HeadingInView(*BrowserOf(*again), "The user editor"));

    // Asked for from within the guide itself: still the same guide.
    EXPECT_EQ(ShowUserGuide(BrowserOf(*again), GuideSection::UserEditor), first.data());

    // The operator scrolls away; asking for the same section again brings it back.
    BrowserOf(*again)->verticalScrollBar()->setValue(0);
    ShowUserGuide(&owner_, GuideSection::UserEditor);
    EXPECT_TRUE(HeadingInView(*BrowserOf(*again), "The user editor"));

    // Once closed, the next request opens a fresh guide.
    first->close();
    DeleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    QPointer<UserGuideWindow> fresh = ShowUserGuide(&owner_, GuideSection::Backups);
    ASSERT_FALSE(fresh.isNull());
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(HeadingInView(*BrowserOf(*fresh), "Backups and restore"));
    fresh->close();
    DeleteClosedWindows();
}

// The guide is opened from a modal dialog and parented to it. The scroll values are read inside
// the dialog's run and stay -1 if the guide never shows, so the check after the run then fails.
TEST_F(UserGuideWindowTest, AGuideAskedForFromAModalDialogCanBeReadWhileItIsOpen) {
    QPointer<UserGuideWindow> guide;
    int scrolledFrom = -1;
    int scrolledTo = -1;
    {
        QDialog editor(&owner_);
        RunModal(editor, [&] {
            guide = ShowUserGuide(&editor, GuideSection::ChannelEditor);
            if (QTest::qWaitForWindowExposed(guide.data())) {
                QTextBrowser* browser = BrowserOf(*guide);
                browser->setFocus();
                scrolledFrom = browser->verticalScrollBar()->value();
                // Through the window system, where a modal dialog blocks the windows
                // outside it: Page Down scrolls the page while the dialog is open.
                QTest::keyClick(guide->windowHandle(), Qt::Key_PageDown);
                scrolledTo = browser->verticalScrollBar()->value();
            }
            // Accepting ends the modal run so RunModal returns.
            editor.accept();
        });
        ASSERT_FALSE(guide.isNull());
        EXPECT_EQ(guide->parentWidget(), &editor);
    }
    // The editor was destroyed at the end of its block, and the guide made its child must be gone
    // with it.
    EXPECT_GT(scrolledTo, scrolledFrom);
    // It closed with the dialog it belonged to.
    DeleteClosedWindows();
    EXPECT_TRUE(guide.isNull());
}

// Each way of closing is tried on a guide of its own, which must be deleted afterwards.
TEST_F(UserGuideWindowTest, EscapeCtrlWAndCloseCloseIt) {
    struct Case {
        const char* name;
        std::function<void(UserGuideWindow&)> close;
    };
    const std::vector<Case> cases = {
        {"Escape", [](UserGuideWindow& g) { QTest::keyClick(BrowserOf(g), Qt::Key_Escape); }},
        {"Ctrl+W",
         [](UserGuideWindow& g) { QTest::keyClick(BrowserOf(g), Qt::Key_W, Qt::ControlModifier); }},
        {"Close",
         [](UserGuideWindow& g) {
             QTest::mouseClick(Find<QPushButton>(g, "CloseButton"), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::GettingStarted);
        ShowActive(*guide);
        c.close(*guide);
        DeleteClosedWindows();
        EXPECT_TRUE(guide.isNull());
    }
}

TEST_F(UserGuideWindowTest, FindShowsTheNextPlaceThatHoldsTheText) {
    QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::Contents);
    ShowActive(*guide);
    // Ctrl+F on the guide puts the focus in the find edit. Return then selects the next match in
    // the browser and scrolls it into view.
    QTest::keyClick(guide.data(), Qt::Key_F, Qt::ControlModifier);
    auto* find = Find<QLineEdit>(*guide, "FindEdit");
    EXPECT_TRUE(find->hasFocus());
    QTest::keyClicks(find, QStringLiteral("usermod"));
    QTest::keyClick(find, Qt::Key_Return);
    const QTextBrowser* browser = BrowserOf(*guide);
    EXPECT_EQ(browser->textCursor().selectedText(), QStringLiteral("usermod"));
    EXPECT_TRUE(browser->viewport()->rect().contains(browser->cursorRect()));
    guide->close();
    DeleteClosedWindows();
}

// Under a dark application palette, no block or text fragment may carry a background, and any text
// colour set on a fragment must be a link in the palette's link colour, so everything else follows
// the palette.
TEST_F(UserGuideWindowTest, ThePageSetsNoColoursSoTheDarkPaletteHolds) {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark);
    QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::Contents);
    const QTextBrowser* browser = BrowserOf(*guide);
    const QTextDocument& page = *browser->document();
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BackgroundBrush))
            << block.text().toStdString();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const std::string text = it.fragment().text().toStdString();
            EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush)) << text;
            // Links take the palette's link colour; other text takes its text colour.
            if (format.hasProperty(QTextFormat::ForegroundBrush)) {
                EXPECT_TRUE(format.isAnchor() &&
                            format.foreground().color() == dark.color(QPalette::Link))
                    << text;
            }
        }
    }
    // The browser takes its base colour from the application palette.
    EXPECT_EQ(browser->palette().color(QPalette::Base), dark.color(QPalette::Base));
    guide->close();
    DeleteClosedWindows();
    // The palette in use before the test is put back so later tests are not run dark.
    QApplication::setPalette(before);
}

}  // namespace

// The SystemEditor section opens scrolled down (the scroll value is above 0), so the check at the
// end shows whether the page stayed put when the palette changed.
TEST_F(UserGuideWindowTest, ANewPaletteRecoloursTheLinksAndKeepsThePlace) {
    QPointer<UserGuideWindow> guide = ShowUserGuide(&owner_, GuideSection::SystemEditor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide.data()));
    const QTextBrowser* browser = BrowserOf(*guide);
    const int place = browser->verticalScrollBar()->value();
    ASSERT_GT(place, 0);

    const QPalette before = QApplication::palette();
    QPalette turned = before;
    turned.setColor(QPalette::Link, QColor(120, 170, 255));
    QApplication::setPalette(turned);
    // Runs the palette change through the event loop, so the guide has reacted before its links
    // are read.
    QApplication::processEvents();

    const std::vector<Link> links = Links(*browser->document());
    ASSERT_FALSE(links.empty());
    for (const Link& link : links) {
        QTextCursor cursor(browser->document());
        // One character into each link reads that link's own format. Each link must now carry the
        // new link colour, (120, 170, 255), written as "#78aaff".
        cursor.setPosition(link.position + 1);
        EXPECT_EQ(cursor.charFormat().foreground().color().name().toStdString(), "#78aaff")
            << link.text;
    }
    EXPECT_EQ(browser->verticalScrollBar()->value(), place);
    QApplication::setPalette(before);
    guide->close();
    DeleteClosedWindows();
}
