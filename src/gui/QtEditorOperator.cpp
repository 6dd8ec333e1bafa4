/*
 * Gives the editor dialogs a beep and modal warning and error boxes. BoxParent parents each box to
 * whatever window is in front at the moment the box is asked for.
 */
#include "gui/QtEditorOperator.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "gui/EditorLineEdit.h"

QtEditorOperator::QtEditorOperator(QWidget* fallbackParent) : fallbackParent_(fallbackParent) {}

// Tries the modal dialog first, then the active window, then the fallback given at construction;
// the fallback may be null, which leaves the box without an owner.
QWidget* QtEditorOperator::BoxParent() const {
    // The box belongs to the editor that asked, which is the open modal dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallbackParent_.data();
}

void QtEditorOperator::Beep() {
    QApplication::beep();
}

void QtEditorOperator::WarningBox(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), Latin1Text(text),
                    QMessageBox::Ok, BoxParent());
    box.exec();
}

kvr::WarningAnswer QtEditorOperator::WarningOkCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), Latin1Text(text),
                    QMessageBox::Ok | QMessageBox::Cancel, BoxParent());
    // Escape is tied to Cancel, so it can never answer OK.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Closing the box counts as Cancel.
    return box.clickedButton() == box.button(QMessageBox::Ok) ? kvr::WarningAnswer::OK
                                                              : kvr::WarningAnswer::Cancel;
}

void QtEditorOperator::ErrorBox(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), Latin1Text(text),
                    QMessageBox::Ok, BoxParent());
    box.exec();
}
