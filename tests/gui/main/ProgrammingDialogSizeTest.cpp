// The programming window shows every status whole, and its small panels'
// widest texts, at the default font and at a font half as large again (as a
// 144 DPI screen gives); the designed size stays the least it has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "TempDir.h"
#include "gui/ProgrammingDialog.h"
#include "link/transfer/LinkTexts.h"

namespace {

TEST(ProgramFormSize, EveryStatusAndPanelShowsWholeAtEveryFont) {
    const QFont standard = QApplication::font();
    QFont larger = standard;
    // Half as large again, so a 9 pt default becomes 13.5 pt.
    larger.setPointSizeF(standard.pointSizeF() * 1.5);
    // Each text is measured with the "Status: " prefix that the first panel shows before it.
    const char* statuses[] = {kvr::LinkText::kWaiting, kvr::LinkText::kRetryRequest,
                              kvr::LinkText::kCancelledRebooting, kvr::LinkText::kVerifyFailed};
    for (const QFont& font : {standard, larger}) {
        // Set before the dialog is built, so its layout is computed at this font.
        QApplication::setFont(font);
        kvrtest::TempDir dir;
        ProgrammingDialog form({}, dir.Path(), nullptr, dir / "backups");
        form.Logic().SetMode(kvr::LinkMode::Program);
        QSize shown;
        // The zero timer runs once exec has shown the dialog, so the size and the panel rectangles
        // are those of the laid-out window.
        QTimer::singleShot(0, &form, [&] {
            shown = form.size();
            const QFontMetrics metrics(font);
            auto* status = form.findChild<QLabel*>(QStringLiteral("StatusPanel0"));
            // contentsRect leaves out the frame and margins, so the text's advance must fit in the
            // width that is left.
            for (const char* text : statuses)
                EXPECT_GE(status->contentsRect().width(),
                          metrics.horizontalAdvance(QStringLiteral("Status: ") +
                                                    QString::fromLatin1(text)))
                    << text << " at " << font.pointSizeF() << " pt";
            // widest[i - 1] is the text checked in StatusPanel i; for example, S:48 is the block
            // count that a full read shows.
            const char* widest[] = {"Rx", "S:48", "E:9"};
            for (int i = 1; i < 4; ++i) {
                auto* panel = form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
                EXPECT_GE(panel->contentsRect().width(),
                          metrics.horizontalAdvance(QString::fromLatin1(widest[i - 1])))
                    << widest[i - 1] << " at " << font.pointSizeF() << " pt";
            }
            // The whole frame, title bar included, must fit inside the screen's available area at
            // either font.
            EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
            // Cancel ends exec, so the loop goes on to the next font.
            form.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        });
        form.exec();
        EXPECT_GE(shown.width(), ProgrammingDialog::kClientWidth);
        EXPECT_GE(shown.height(), ProgrammingDialog::kClientHeight);
    }
    // Restores the default font so later tests in the same process are laid out at it.
    QApplication::setFont(standard);
}

}  // namespace
