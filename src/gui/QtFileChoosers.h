#pragma once
// The commands' file choosers and the backup chooser, over the main window.

#include <QPointer>
#include <QWidget>

#include "app/MainWindowUi.h"

class QtFileChoosers : public kvr::FileChooserUi {
  public:
    explicit QtFileChoosers(QWidget* parent) : parent_(parent) {}

    std::optional<std::string> ChooseFileToOpen(const kvr::FileChooser& chooser) override;
    std::optional<std::string> ChooseFileToSave(const kvr::FileChooser& chooser) override;
    std::optional<std::string> ChooseBackup(const std::vector<kvr::BackupEntry>& backups) override;

  private:
    QPointer<QWidget> parent_;
};
