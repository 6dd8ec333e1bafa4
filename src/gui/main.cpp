// kvrprog: the repeater programming program. An optional argument names a
// .rpt file to open at start, as a file manager passes it.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>
#include <cstring>

#include "app/ApplicationStartup.h"
#include "gui/ApplicationShell.h"
#include "gui/Artwork.h"
#include "gui/ReportingApplication.h"

namespace {

void DescribeApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("kvrprog"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVR_VERSION));
}

void AddOptions(QCommandLineParser& parser) {
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A repeater file (.rpt) to open."));
}

// --help and --version only print, so they must work where no display can be
// reached (a console over ssh, a package build): they are answered before the
// GUI application, which needs one, exists.
bool AsksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--help", "-h", "-?", "--version", "-v"})
            if (std::strcmp(argv[i], option) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        DescribeApplication();
        QCommandLineParser parser;
        AddOptions(parser);
        parser.process(app);  // prints and exits
        return 0;
    }

    ReportingApplication app(argc, argv);
    DescribeApplication();
    QApplication::setDesktopFileName(QStringLiteral("kvrprog"));
    EnsureArtwork();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kvrprog/kvrprog.png")));

    QCommandLineParser parser;
    AddOptions(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    QtApplicationShell shell(app, files.isEmpty() ? QString() : files.first());
    return kvr::RunApplication(shell);
}
