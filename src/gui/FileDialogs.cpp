#include "gui/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "gui/MessageBoxes.h"
#include "gui/RememberedChoices.h"

namespace kvr {

namespace {

const QString kLastFolderSetting = QStringLiteral("FileChoosers/LastFolder");

// Where a chooser opens when the name it proposes has no folder of its own:
// the folder the operator last chose a file in, else the user's documents.
// Never the current folder: a program started from the Start menu has its
// install folder there, which the user cannot write into.
QString StartingFolder() {
    const QString last = RememberedChoices().value(kLastFolderSetting).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    const QStringList parts = FromLatin1(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses; keep a description that has them.
        if (description.contains(QLatin1Char('(')))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (filters.isEmpty() && !filter.empty()) filters << FromLatin1(filter);
    return filters;
}

std::optional<std::string> ChooseFile(QWidget* parent, const FileChooser& chooser, bool forSaving) {
    QFileDialog dialog(parent);
    dialog.setObjectName(forSaving ? QStringLiteral("SaveFileDialog")
                                   : QStringLiteral("OpenFileDialog"));
    dialog.setWindowTitle(forSaving ? QStringLiteral("Save As") : QStringLiteral("Open"));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(chooser.filter));
    dialog.setDefaultSuffix(FromLatin1(chooser.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(forSaving && chooser.confirmOverwrite));
    // A document that has a file proposes its own folder.
    const QFileInfo initial(FromPath(chooser.initialFileName));
    const bool ownFolder = !chooser.initialFileName.empty() && initial.isAbsolute();
    dialog.setDirectory(ownFolder ? initial.absolutePath() : StartingFolder());
    if (!chooser.initialFileName.empty()) dialog.selectFile(initial.fileName());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    RememberedChoices().setValue(kLastFolderSetting, QFileInfo(chosen.first()).absolutePath());
    return ToPath(chosen.first());
}

}  // namespace kvr
