#pragma once
// The program's modal message boxes: a kind (icon), a text and a set of buttons,
// answered with the button pressed. Closing a box counts as its Cancel, No or
// OK, in that order of preference.

#include <QString>
#include <string>

#include "app/MainWindowUi.h"

class QWidget;

namespace kvr {

// Configuration texts are 8-bit; line ends may be CR LF.
QString FromLatin1(const std::string& text);
std::string ToLatin1(const QString& text);
// The history's texts (site names, paths, user names) are UTF-8, whatever the
// configuration texts beside them can hold.
QString FromHistoryText(const std::string& text);
std::string ToHistoryText(const QString& text);
// File paths are the file system's bytes, not Latin-1.
QString FromPath(const std::string& path);
std::string ToPath(const QString& path);
// A text that may carry a path (captions, the main window's messages): UTF-8
// where the bytes are UTF-8, else Latin-1.
QString FromShownText(const std::string& text);

Answer ShowMessageBox(QWidget* parent, MessageKind kind, const std::string& text,
                      MessageButtons buttons);

// The parent a box opened now should sit over: the modal dialog on top, else
// the active window.
QWidget* TopWindow();

}  // namespace kvr
