/*
 * Shows a modal list of the given backups, one row each with the model, the time it was kept and
 * the file name, and returns the path of the row the operator accepts. The full path travels in
 * the first column's Qt::UserRole data, so the shown name can be shortened without losing it.
 * Restore or activating a row accepts; Cancel or closing returns nothing.
 */
#include "gui/BackupChooser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/MessageBoxes.h"

namespace kvr {

std::optional<std::string> ChooseBackupToRestore(QWidget* parent,
                                                 const std::vector<BackupEntry>& backups) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("BackupChooser"));
    dialog.setWindowTitle(QStringLiteral("Restore Backup"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(
        QStringLiteral("Choose the configuration to write back into the repeater:"), &dialog);
    layout->addWidget(label);

    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("BackupList"));
    list->setHeaderLabels(
        {QStringLiteral("Model"), QStringLiteral("Kept"), QStringLiteral("File")});
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    for (const BackupEntry& backup : backups) {
        const QString path = FromPath(backup.path);
        auto* row = new QTreeWidgetItem(
            list, {FromLatin1(backup.model), QString::fromLatin1(backup.when.c_str()),
                   path.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1)});
        row->setData(0, Qt::UserRole, path);
        row->setToolTip(2, path);
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // With no backups, topLevelItem(0) is null and nothing is current, so accepting still returns
    // nothing.
    list->setCurrentItem(list->topLevelItem(0));
    label->setBuddy(list);
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton* restore =
        buttons->addButton(QStringLiteral("&Restore"), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("RestoreButton"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QTreeWidget::itemActivated, &dialog, &QDialog::accept);
    dialog.resize(560, 300);

    // exec() blocks until the dialog closes. The widgets are children of the dialog on the stack
    // and are deleted only after the path has been read.
    if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return std::nullopt;
    return ToPath(list->currentItem()->data(0, Qt::UserRole).toString());
}

}  // namespace kvr
