// kvrprog_screenshots OUTPUT_FOLDER [--main-window NAME] [--dark]: opens a
// sample configuration in the real main window (through Open, as a file given
// on the command line) and writes PNG pictures of it and of each dialog, as
// shown by the real commands. With --main-window it pictures only the main
// window, showing a channel's users, as NAME.png (for a run at another screen
// scale); --dark gives the application a dark theme first.
// scripts/screenshots.sh runs it under Xvfb.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <functional>

#include "DarkPalette.h"
#include "ViewItems.h"
#include "app/ListingReport.h"
#include "editors/PasswordPrompt.h"
#include "gui/AboutDialog.h"
#include "gui/ChannelEditorDialog.h"
#include "gui/DebugInfoDialog.h"
#include "gui/ListingPrinter.h"
#include "gui/MainWindow.h"
#include "gui/PasswordDialog.h"
#include "gui/ProgrammingDialog.h"
#include "gui/QtEditorOperator.h"
#include "gui/SystemEditorDialog.h"
#include "gui/UserEditorDialog.h"
#include "gui/UserGuideWindow.h"
#include "image/ImageCodec.h"
#include "image/ImageFile.h"
#include "model/ValueTables.h"

namespace {

// Builds the sample after Reset: model KVR-A1 and three channels at indices 0, 1 and 4, so indices
// 2 and 3 keep what Reset gave them. Each channel gets the same settings and five users, and each
// edited channel and user is handed back through SetChannel and SetUser.
kvr::RepeaterSystem SampleConfiguration() {
    struct ChannelRow {
        int index;
        const char* name;
        const char* rx;
        const char* tx;
    };
    const ChannelRow channels[] = {{0, "MOUNTAIN", "441.250000", "446.250000"},
                                   {1, "VALLEY", "442.500000", "447.500000"},
                                   {4, "HARBOUR", "443.775000", "448.775000"}};
    const char* users[] = {"ALICE", "BOB", "CAROL", "DAVE", "ERIN"};
    kvr::RepeaterSystem system;
    system.Reset();
    system.SetField(kvr::SystemField::Model, "KVR-A1");
    for (const ChannelRow& row : channels) {
        kvr::RepeaterChannel channel = system.Channel(row.index);
        channel.SetField(kvr::ChannelField::Name, row.name);
        channel.SetField(kvr::ChannelField::RxFreq, row.rx);
        channel.SetField(kvr::ChannelField::TxFreq, row.tx);
        channel.SetField(kvr::ChannelField::Spacing, "12.5 kHz");
        channel.SetField(kvr::ChannelField::TxPower, "25");
        channel.SetField(kvr::ChannelField::BroadcastId, "KVR1");
        channel.SetField(kvr::ChannelField::MorseRate, "20");
        channel.SetField(kvr::ChannelField::BroadcastInterval, "10");
        channel.SetField(kvr::ChannelField::TxTimeout, "180");
        for (int slot = 0; slot < 5; ++slot) {
            kvr::RepeaterUser user = channel.User(slot);
            user.SetField(kvr::UserField::UserId, users[slot]);
            user.SetField(kvr::UserField::Active, "YES");
            user.SetField(kvr::UserField::RxType, "CTCSS");
            // Tone index 8 + slot * 3 gives indices 8, 11, 14, 17 and 20 for slots 0 to 4, so
            // every user of a channel has a different receive tone.
            user.SetField(kvr::UserField::RxCode,
                          kvr::CtcssTones[static_cast<std::size_t>(8 + slot * 3)]);
            // Even slots (0, 2, 4) transmit CTCSS with their receive tone, while odd slots (1, 3)
            // use CSQ and get no TxCode.
            user.SetField(kvr::UserField::TxType, slot % 2 == 0 ? "CTCSS" : "CSQ");
            if (slot % 2 == 0)
                user.SetField(kvr::UserField::TxCode,
                              kvr::CtcssTones[static_cast<std::size_t>(8 + slot * 3)]);
            user.SetField(kvr::UserField::Courtesy, "1000 Hz");
            user.SetField(kvr::UserField::TxHoldTime, "250");
            channel.SetUser(slot, user);
        }
        system.SetChannel(row.index, channel);
    }
    return system;
}

// Writes a grab of the widget as folder/name.png. A failed write is reported on stderr, but the
// path is still printed on stdout and the tour goes on.
void Save(QWidget& widget, const QString& folder, const char* name) {
    const QString path = folder + "/" + QString::fromLatin1(name) + ".png";
    // Quality 0: the PNG's strongest (lossless) compression, for a small repository.
    if (!widget.grab().save(path, "PNG", 0))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::printf("%s\n", qPrintable(path));
}

// Runs the event loop for ms milliseconds in slices of at most 20 ms, so layouts, paints and
// queued signals finish before a picture is taken; a plain sleep would leave the window unpainted.
void Settle(int ms = 300) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Waits for the next modal window of class T, pictures it and closes it.
template <typename T>
void PictureNextModal(const QString& folder, const char* name) {
    // The poll is held in a shared_ptr that the lambda captures, so it can schedule itself again
    // and outlives this function, which returns before the dialog opens.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [folder, name, poll] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Until a visible modal of class T is active, the poll checks again every 20 ms; any other
        // kind of modal is not T and is left alone.
        if (dialog == nullptr || !dialog->isVisible()) {
            QTimer::singleShot(20, *poll);
            return;
        }
        Settle();
        Save(*dialog, folder, name);
        // reject closes the dialog as Cancel would, so the caller's exec returns and nothing
        // edited is applied.
        dialog->reject();
    };
    // The poll is armed before the command that opens the dialog runs, because that command blocks
    // in the dialog's exec and only timers firing in its event loop can reach the dialog.
    QTimer::singleShot(20, *poll);
}

// The first channel selected in the tree, its users listed.
void ShowUsers(MainWindow& window) {
    auto* tree = window.findChild<QTreeView*>("ConfigurationTree");
    const QModelIndex channel = Node(tree, 0);
    tree->setCurrentIndex(channel);
    tree->expand(channel);
    Settle();
}

// Pictures the main window with the repeater node current, then with the first channel's users,
// and then each dialog in turn. Each PictureNextModal is armed just before the Run that opens its
// dialog, and each edit command is preceded by making the matching node current: the repeater,
// channel index 0, then its slot 0.
void Tour(MainWindow& window, const QString& folder) {
    auto* tree = window.findChild<QTreeView*>("ConfigurationTree");
    kvr::MainWindowController& controller = window.Controller();
    const QModelIndex root = Node(tree);

    tree->setCurrentIndex(root);
    Settle();
    Save(window, folder, "main-window");

    ShowUsers(window);
    Save(window, folder, "main-window-users");

    PictureNextModal<AboutDialog>(folder, "about");
    controller.Run(kvr::Command::About);

    tree->setCurrentIndex(root);
    PictureNextModal<SystemEditorDialog>(folder, "system-editor");
    controller.Run(kvr::PopupItem::EditSystem);

    tree->setCurrentIndex(Node(tree, 0));
    PictureNextModal<ChannelEditorDialog>(folder, "channel-editor");
    controller.Run(kvr::PopupItem::EditChannel);

    tree->setCurrentIndex(Node(tree, 0, 0));
    PictureNextModal<UserEditorDialog>(folder, "user-editor");
    controller.Run(kvr::PopupItem::EditUser);

    PictureNextModal<ProgrammingDialog>(folder, "programming-window");
    controller.Run(kvr::Command::Read);

    // The password dialog is built by hand around a prompt expecting "SECRET", and its exec
    // returns once the poll armed just before rejects it.
    QtEditorOperator op(&window);
    kvr::PasswordPrompt prompt(op);
    prompt.SetExpectedPassword("SECRET");
    PictureNextModal<PasswordDialog>(folder, "password-prompt");
    PasswordDialog(prompt, &window).exec();

    // The debug and guide windows are not modal, so each is shown, settled and grabbed directly;
    // only the guide is closed afterwards.
    DebugInfoDialog debug{kvr::DebugWindow{}};
    debug.show();
    Settle();
    Save(debug, folder, "debug-window");

    UserGuideWindow* guide = ShowUserGuide(&window, kvr::GuideSection::Programming);
    Settle();
    Save(*guide, folder, "user-guide");
    guide->close();

    // The listing as Export as PDF writes it; the script pictures its first page.
    kvr::ExportPdf(kvr::TodaysListingReport(SampleConfiguration(), "Mountain-Repeaters.rpt"),
                   (folder + QStringLiteral("/listing.pdf")).toStdString());
}

}  // namespace

// Parses the arguments. For example, "out --main-window big --dark" gives dark true,
// mainWindowOnly "big" and leaves ["out"]. Anything but one remaining argument prints the usage
// and exits with 2.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool dark = arguments.removeAll(QStringLiteral("--dark")) > 0;
    QString mainWindowOnly;
    const qsizetype named = arguments.indexOf(QStringLiteral("--main-window"));
    // A trailing --main-window with no NAME stays in the list, so the count check below fails and
    // the usage is printed.
    if (named >= 0 && named + 1 < arguments.size()) {
        mainWindowOnly = arguments.at(named + 1);
        arguments.remove(named, 2);
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr,
                     "usage: kvrprog_screenshots OUTPUT_FOLDER [--main-window NAME] [--dark]\n");
        return 2;
    }
    const QString folder = arguments.first();
    // mkpath also makes missing parents; its result is not checked, so a folder that cannot be
    // made shows up as "cannot write" for each picture.
    QDir().mkpath(folder);
    if (dark) {
        // Fusion draws with the application palette, which some native styles do not follow.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(DarkPalette());
    }

    // The sample goes through the file and Open like any configuration.
    const QString sample = QDir::temp().filePath(QStringLiteral("Mountain-Repeaters.rpt"));
    // The image starts zeroed, is filled from the sample and written to the temporary folder under
    // the name the window's title and the listing show.
    kvr::RepeaterImage image{};
    kvr::EncodeImage(SampleConfiguration(), image);
    kvr::WriteImageFile(sample.toStdString(), image);

    MainWindow window;
    window.show();
    // The temporary file is removed once the open has returned, and the longer settle gives the
    // first layout time to finish.
    window.OpenFileFromCommandLine(sample);
    QFile::remove(sample);
    Settle(500);
    // Without --main-window the whole tour runs; with it, only the users view is saved, as
    // NAME.png.
    if (mainWindowOnly.isEmpty()) {
        Tour(window, folder);
    } else {
        ShowUsers(window);
        Save(window, folder, qPrintable(mainWindowOnly));
    }
    return 0;
}
