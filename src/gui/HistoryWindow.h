#pragma once
// Repeater > History...: the named sites on the left and, for the chosen site,
// its transfers newest first on the right, with what the operator can do with
// them: compare two (or one with the document), open one as a new document,
// program one into a repeater.

#include <QDialog>
#include <vector>

#include "app/HistoryCommands.h"

class QListWidget;
class QPushButton;
class QTreeWidget;

class HistoryWindow : public QDialog {
    Q_OBJECT

  public:
    HistoryWindow(kvr::HistoryCommands& commands, bool documentOpen, QWidget* parent = nullptr);

  private:
    void ShowEntriesOf(int siteRow);
    // The entries chosen, oldest first.
    std::vector<kvr::HistoryEntry> Chosen() const;
    void UpdateButtons();

    kvr::HistoryCommands& commands_;
    bool documentOpen_;
    std::vector<kvr::HistoryEntry> entries_;  // of the site shown, as listed
    QListWidget* sites_ = nullptr;
    QTreeWidget* table_ = nullptr;
    QPushButton* compare_ = nullptr;
    QPushButton* compareDocument_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* program_ = nullptr;
};
