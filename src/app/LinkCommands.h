#pragma once
// Read and Program: one transfer with a repeater in a fresh programming window.

#include <optional>

#include "app/DocumentCommands.h"
#include "app/ProgrammingWindow.h"
#include "app/Workspace.h"

namespace kvr {

class LinkCommands {
  public:
    static constexpr const char* kReadCaption = "Read Data from Repeater";
    static constexpr const char* kProgramCaption = "Program Repeater";
    static constexpr const char* kRestoreCaption = "Restore Backup";

    LinkCommands(Workspace& workspace, DocumentCommands& documents,
                 ProgrammingWindowFactory& windows)
        : workspace_(workspace), documents_(documents), windows_(windows) {}

    // Replaces the document with the repeater's configuration, as a document
    // without a file.
    void Read();
    // Writes the document into the repeater; the document is unchanged.
    void Program();
    // Writes a backup the operator picks into the repeater, with the same
    // backup, model check and verify as Program; the document is unchanged.
    void RestoreBackup();
    // One read in a programming window captioned `caption`: the repeater's
    // image, or nothing when the transfer failed or was cancelled.
    std::optional<RepeaterImage> ReadRepeater(const char* caption);
    // One program transfer of `image` and what the operator is told after it;
    // `action` and `file` (the document's file for a program) are what its
    // site's history keeps. The window starts with `site`, else the document's.
    void ProgramImage(const RepeaterImage& image, const char* caption, const Message& done,
                      HistoryAction action, const std::string& file = "",
                      const std::string& site = "");

  private:
    bool RunTransfer(ProgrammingWindow& window);

    Workspace& workspace_;
    DocumentCommands& documents_;
    ProgrammingWindowFactory& windows_;
    std::string lastSite_;  // the site of the last read
};

}  // namespace kvr
