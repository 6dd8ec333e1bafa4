// kvrprog: the repeater programming program. An optional argument names a
// .rpt file to open at start, as a file manager passes it.

#include <QCommandLineParser>
#include <QIcon>

#include "app/ApplicationStartup.h"
#include "gui/ApplicationShell.h"
#include "gui/Artwork.h"
#include "gui/ReportingApplication.h"

int main(int argc, char** argv) {
    ReportingApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvrprog"));
    QApplication::setDesktopFileName(QStringLiteral("kvrprog"));
    QApplication::setApplicationVersion(QStringLiteral(KVR_VERSION));
    EnsureArtwork();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kvrprog/kvrprog.png")));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A repeater file (.rpt) to open."));
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    QtApplicationShell shell(app, files.isEmpty() ? QString() : files.first());
    return kvr::RunApplication(shell);
}
