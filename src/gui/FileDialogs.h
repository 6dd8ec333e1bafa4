#pragma once
// The open and save file choosers over QFileDialog. The filter comes in the
// "description|pattern|description|pattern" form the commands use.

#include <QStringList>
#include <optional>
#include <string>

#include "app/MainWindowUi.h"

class QWidget;

namespace kvr {

// "Repeater File (*.rpt)|*.rpt" -> {"Repeater File (*.rpt)"}; patterns joined
// by ";" become Qt's space-separated list.
QStringList QtNameFilters(const std::string& filter);

// Opens in the folder of `chooser`'s initial name where that is a whole path,
// else in the folder a file was last chosen in, else in the user's documents.
std::optional<std::string> ChooseFile(QWidget* parent, const FileChooser& chooser, bool forSaving);

}  // namespace kvr
