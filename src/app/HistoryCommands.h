#pragma once
// Repeater > History...: the named sites and, per site, every transfer kept,
// newest first; two entries, or an entry and the document, side by side in
// the compare window; an entry's configuration opened as a new document or
// programmed into a repeater (with the backup, model check and verify of a
// restore).

#include <string>
#include <vector>

#include "app/CompareCommands.h"
#include "app/DocumentCommands.h"
#include "app/LinkCommands.h"
#include "app/ProgrammingWindow.h"
#include "app/Workspace.h"
#include "link/history/HistoryStore.h"

namespace kvr {

class HistoryCommands {
  public:
    static constexpr const char* kCaption = "History";
    static constexpr const char* kProgramCaption = "Program from History";

    HistoryCommands(Workspace& workspace, DocumentCommands& documents, LinkCommands& links,
                    CompareCommands& compares, ProgrammingWindowFactory& programmingWindows)
        : workspace_(workspace),
          documents_(documents),
          links_(links),
          compares_(compares),
          programmingWindows_(programmingWindows) {}

    // The command: the window, or why there is nothing to show.
    void ShowHistory();
    // Whether there is a document to compare an entry with.
    bool DocumentOpen() const { return workspace_.DocumentCommandsEnabled(); }

    // What the window lists: the sites, the one used last first, and a site's
    // entries, newest first.
    std::vector<std::string> Sites() const;
    std::vector<HistoryEntry> Entries(const std::string& site) const;
    // An entry's row: when, action, outcome, user, model, file.
    static std::vector<std::string> EntryTexts(const HistoryEntry& entry);
    static std::vector<std::string> EntryColumns();

    // What the window's buttons do.
    void CompareEntries(const HistoryEntry& first, const HistoryEntry& second);
    void CompareWithDocument(const HistoryEntry& entry);
    // True when the entry's configuration became the document.
    bool OpenEntry(const HistoryEntry& entry);
    void ProgramEntry(const HistoryEntry& entry);

  private:
    HistoryStore Store() const { return HistoryStore(programmingWindows_.HistoryFolder()); }
    // The entry's configuration: what was written or read, else what the
    // repeater held before; false, with the reason shown, when it has none or
    // it cannot be read.
    bool EntryImage(const HistoryEntry& entry, RepeaterImage& image);
    // The same, decoded; false also when the operator does not know its password.
    bool LoadEntry(const HistoryEntry& entry, RepeaterImage& image, RepeaterSystem& system);
    static std::string EntryName(const HistoryEntry& entry);

    Workspace& workspace_;
    DocumentCommands& documents_;
    LinkCommands& links_;
    CompareCommands& compares_;
    ProgrammingWindowFactory& programmingWindows_;
};

}  // namespace kvr
