// The listing printed on a real CUPS queue by the Print command's code, with
// the print dialog answered as a user would: the PDF that CUPS-PDF makes of the
// job has the pages of the listing, and they are not blank.
// scripts/check-cups-print.sh makes the queue and runs this; without its
// KVR_CUPS_QUEUE and KVR_CUPS_OUTPUT (a folder only CUPS-PDF writes in) the
// check is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <optional>
#include <string>

#include "ConfigurationImages.h"
#include "TempDir.h"
#include "files/Utf8Path.h"
#include "gui/ListingPrinter.h"

namespace {

using kvrtest::TempDir;

// Runs a poppler tool to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

int PdfPageCount(const QString& path) {
    const std::optional<QByteArray> info = Run(QStringLiteral("pdfinfo"), {path});
    if (!info) return -1;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(*info));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The pixels of the PDF's first page, in grey, that are closer to black than to white.
int DarkPixelsOfFirstPage(const QString& pdf, const QString& folder) {
    const QString stem = folder + QStringLiteral("/first-page");
    if (!Run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("50"),
              QStringLiteral("-singlefile"), pdf, stem}))
        return -1;
    const QImage page(stem + QStringLiteral(".pgm"));
    if (page.isNull()) return -1;
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// Whether `queue` still holds a job that has not finished.
bool JobsPending(const QString& queue) {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
    lpstat.waitForFinished(30000);
    return !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

TEST(CupsPrint, TheListingComesOutOfTheQueueWithItsPages) {
    const QString queue = qEnvironmentVariable("KVR_CUPS_QUEUE");
    const QString output = qEnvironmentVariable("KVR_CUPS_OUTPUT");
    if (queue.isEmpty() || output.isEmpty())
        GTEST_SKIP() << "needs a CUPS-PDF queue: scripts/check-cups-print.sh runs this";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue))
        << "CUPS does not offer " << queue.toStdString();

    // The print dialog as a user answers it: the queue chosen, then Print.
    std::optional<QPageLayout> layout;
    int resolution = 0;
    QString chosen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            const int index = box->findText(queue);
            if (index >= 0) box->setCurrentIndex(index);
        }
        dialog->accept();
        chosen = dialog->printer()->printerName();
        layout = dialog->printer()->pageLayout();
        resolution = dialog->printer()->resolution();
    });
    answer.start(10);
    const kvr::ListingReport report =
        kvr::TodaysListingReport(kvrtest::FullListingConfiguration(), "club.rpt");
    EXPECT_EQ(kvr::Print(report, nullptr), kvr::PrintOutcome::Printed);
    ASSERT_EQ(chosen, queue) << "the dialog printed elsewhere";
    ASSERT_TRUE(layout);

    // The same listing on the same paper, drawn into a PDF directly.
    const TempDir dir;
    const QString expected = QString::fromStdString(kvr::Utf8FromPath(dir / "expected.pdf"));
    {
        QPrinter file(QPrinter::HighResolution);
        file.setOutputFormat(QPrinter::PdfFormat);
        file.setOutputFileName(expected);
        file.setResolution(resolution);
        file.setPageLayout(*layout);
        ASSERT_TRUE(kvr::DrawListing(report, file));
    }
    const int pages = PdfPageCount(expected);
    ASSERT_GT(pages, 1) << "the sample spans pages";

    // The job was queued before Print returned; CUPS-PDF has written its file
    // once the job has gone through the filters.
    const QDeadlineTimer deadline(120000);
    bool pending = true;
    while (pending && !deadline.hasExpired()) {
        pending = JobsPending(queue);
        if (pending) QThread::msleep(200);
    }
    ASSERT_FALSE(pending) << "the job did not end within 2 minutes";
    const QStringList made = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(made.size(), 1) << "CUPS-PDF made " << made.size() << " PDF files";
    const QString printed = output + QLatin1Char('/') + made.front();
    EXPECT_EQ(PdfPageCount(printed), pages);
    EXPECT_GT(DarkPixelsOfFirstPage(printed, QString::fromStdString(kvr::Utf8FromPath(dir.Path()))),
              100)
        << "the first page is blank";
}

}  // namespace
