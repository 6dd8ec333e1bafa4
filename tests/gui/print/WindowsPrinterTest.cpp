// Print on Windows: the printer list is read from the system, a computer
// without a printer is told so, and with one the system's print dialog opens.
// Other systems always show Qt's print dialog, which can print to a file
// (CupsPrintCheck prints through a real queue).
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QWidget>

#include "gui/ListingPrinter.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <cwchar>
#include <thread>
#endif

namespace {

#ifdef Q_OS_WIN

// Cancels the first dialog window of this process that shows. The print dialog
// is the system's and runs a message loop of its own, so the watch runs on a
// thread of its own.
class SystemDialogCanceller {
  public:
    SystemDialogCanceller() : thread_([this] { Watch(); }) {}
    ~SystemDialogCanceller() {
        stop_ = true;
        thread_.join();
    }
    SystemDialogCanceller(const SystemDialogCanceller&) = delete;
    SystemDialogCanceller& operator=(const SystemDialogCanceller&) = delete;

    bool Cancelled() const { return cancelled_; }

  private:
    static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
            std::wcscmp(className, L"#32770") != 0)
            return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    void Watch() {
        while (!stop_ && !cancelled_) {
            HWND dialog = nullptr;
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
            if (dialog != nullptr) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                cancelled_ = true;
            } else {
                Sleep(50);
            }
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

TEST(WindowsPrinters, PrintAsksForAPrinterOrSaysThereIsNone) {
    // Read from the system's spooler: must not fail however it answers.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    const kvr::ListingReport report = kvr::BuildListingReport(
        [] {
            kvr::RepeaterSystem system;
            system.Reset();
            return system;
        }(),
        "club.rpt", "15 December 2026");

    // The system's print dialog needs a window to belong to, as the main window is.
    QWidget window;
    window.show();
    SystemDialogCanceller canceller;
    const kvr::PrintOutcome outcome = kvr::Print(report, &window);
    if (printers.isEmpty()) {
        EXPECT_EQ(outcome, kvr::PrintOutcome::NoPrinter);
        EXPECT_FALSE(canceller.Cancelled()) << "no dialog without a printer";
    } else {
        EXPECT_EQ(outcome, kvr::PrintOutcome::Cancelled) << printers.join(", ").toStdString();
        EXPECT_TRUE(canceller.Cancelled()) << "the print dialog showed";
    }
}

#endif

}  // namespace
