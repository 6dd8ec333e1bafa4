#pragma once
// Help > Save Diagnostics...: the report for a problem, shown whole before it
// is saved, so the operator sees exactly what would leave the computer.

#include <QDialog>
#include <string>

class QPlainTextEdit;

class DiagnosticsWindow : public QDialog {
    Q_OBJECT

  public:
    static constexpr const char* kCaption = "Save Diagnostics";

    DiagnosticsWindow(std::string report, QWidget* parent = nullptr);

    // Saves the report where the operator chooses; false when cancelled or
    // when it could not be written (the reason was shown).
    bool Save();

  private:
    std::string report_;
    QPlainTextEdit* text_ = nullptr;
};

// Collects the report of this program ("kvrprog 3.1") and shows it modally.
void ShowDiagnostics(QWidget* parent, const std::string& program);
