#include "gui/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "gui/MessageBoxes.h"

namespace kvr {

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
    dialog.setObjectName(forSaving ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setWindowTitle(forSaving ? QStringLiteral("Save As") : QStringLiteral("Open"));
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(chooser.filter));
    dialog.setDefaultSuffix(FromLatin1(chooser.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(forSaving && chooser.confirmOverwrite));
    if (!chooser.initialFileName.empty()) {
        const QFileInfo initial(FromPath(chooser.initialFileName));
        if (initial.isAbsolute()) dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return ToPath(chosen.first());
}

}  // namespace kvr
