/*
 * Backs the History window. It lists sites and their entries from a HistoryStore built on each
 * call over the programming windows' history folder, and it formats entry rows. It also turns an
 * entry into a comparison, a new document or a programming run. Every entry action starts from
 * EntryImage. LoadEntry then decodes the image and requires the password wherever the
 * configuration's texts would be shown. Read and decode errors are reported through the UI and end
 * the action.
 */
#include "app/HistoryCommands.h"

#include <ctime>

#include "app/CommandErrors.h"
#include "image/ImageCodec.h"
#include "link/history/SiteHistory.h"
#include "model/ConfigurationDiff.h"

namespace kvr {

void HistoryCommands::ShowHistory() {
    const HistoryListing listing = Store().Entries();
    // A damaged entry is left out of the window; the operator hears of it once.
    if (!listing.warnings.empty()) {
        std::string text;
        for (const std::string& warning : listing.warnings) text += warning + "\n";
        // The joined warnings lose their final newline; the text is not empty here, so size() - 1
        // cannot wrap.
        workspace_.Warn(PassedText(text.substr(0, text.size() - 1)));
    }
    // Warnings about damaged entries are still followed by the No History message when no entry is
    // left.
    if (listing.entries.empty()) {
        workspace_.Inform(Message{MessageId::NoHistory});
        return;
    }
    workspace_.Ui().dialogs.ShowHistory(*this);
}

std::vector<std::string> HistoryCommands::Sites() const {
    return Store().Sites();
}

std::vector<HistoryEntry> HistoryCommands::Entries(const std::string& site) const {
    return ListedEntries(Store().Entries(site).entries);
}

std::vector<std::string> HistoryCommands::EntryColumns() {
    return {"When", "Action", "Outcome", "User", "Model", "File", "Reason"};
}

std::vector<std::string> HistoryCommands::EntryTexts(const HistoryEntry& entry) {
    // The current time is passed in so the entry's time is rendered against it.
    return {EntryTimeText(entry.time, static_cast<std::int64_t>(std::time(nullptr))),
            ActionWord(entry.action),
            ListedOutcomeWord(entry),
            entry.user,
            entry.model,
            entry.file,
            entry.reason};
}

std::string HistoryCommands::EntryName(const HistoryEntry& entry) {
    return entry.site + " " + LocalMinute(entry.time) + " " + ActionWord(entry.action);
}

bool HistoryCommands::EntryImage(const HistoryEntry& entry, RepeaterImage& image) {
    // Prefers the image after the transfer; an entry holding only the before-image still yields
    // it, and only one with neither is refused.
    const std::string& content = !entry.after.empty() ? entry.after : entry.before;
    if (content.empty()) {
        workspace_.Warn(Message{MessageId::EntryHoldsNoImage});
        return false;
    }
    const HistoryStore store = Store();
    return RunReportingErrors(workspace_.Ui(), [&] { image = store.Image(content); });
}

bool HistoryCommands::LoadEntry(const HistoryEntry& entry, RepeaterImage& image,
                                RepeaterSystem& system) {
    if (!EntryImage(entry, image)) return false;
    // The system is reset before decoding so nothing from earlier contents remains.
    system.Reset();
    if (!RunReportingErrors(workspace_.Ui(), [&] { DecodeImage(system, image); })) return false;
    // Its texts are shown only to whoever may open it.
    return documents_.PasswordGiven(system);
}

void HistoryCommands::CompareEntries(const HistoryEntry& first, const HistoryEntry& second) {
    ComparisonReport report;
    RepeaterImage image{};
    // One image buffer serves both loads, because each is decoded into its own system before the
    // next read.
    if (!LoadEntry(first, image, report.thisSystem) ||
        !LoadEntry(second, image, report.otherSystem))
        return;
    report.caption = std::string("Compare History of ") + first.site;
    report.thisName = EntryName(first);
    report.otherName = EntryName(second);
    report.differences = CompareConfigurations(report.thisSystem, report.otherSystem);
    // Identical configurations give a message instead of an empty compare window.
    if (report.differences.empty()) {
        workspace_.Inform(Message{MessageId::ConfigurationsSame});
        return;
    }
    workspace_.Ui().dialogs.ShowComparison(report);
}

void HistoryCommands::CompareWithDocument(const HistoryEntry& entry) {
    // Without an open document there is nothing to compare with, and no message is given.
    if (!workspace_.DocumentCommandsEnabled()) return;
    RepeaterImage image{};
    if (EntryImage(entry, image)) compares_.CompareWithImage(image, EntryName(entry));
}

bool HistoryCommands::OpenEntry(const HistoryEntry& entry) {
    RepeaterImage image{};
    if (!EntryImage(entry, image)) return false;
    // The image is read before the question about unsaved changes, so an unreadable entry never
    // prompts.
    if (documents_.ConfirmUnsavedChanges() == Answer::Cancel) return false;
    if (!documents_.LoadImage(image)) return false;
    MainWindowState& state = workspace_.State();
    // The opened entry has no file name; it takes the entry's site and an untitled caption.
    state.FileName.clear();
    state.Site = entry.site;
    workspace_.SetCaption(UntitledTitle());
    workspace_.UpdateDocumentStatus();
    return true;
}

void HistoryCommands::ProgramEntry(const HistoryEntry& entry) {
    RepeaterImage image{};
    RepeaterSystem system;
    // LoadEntry also demands the password, so only someone who may open an entry can program it.
    if (!LoadEntry(entry, image, system)) return;
    // Sent as a Restore, so ProgramImage leaves the document's site alone; the entry's file and
    // site go to the window.
    links_.ProgramImage(image, kProgramCaption,
                        Message{MessageId::HistoryEntryWritten, {EntryName(entry)}},
                        HistoryAction::Restore, entry.file, entry.site);
}

}  // namespace kvr
