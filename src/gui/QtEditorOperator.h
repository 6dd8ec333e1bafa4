#pragma once
// The editor dialogs' operator on Qt: the platform beep and modal message
// boxes, each placed over the dialog that is open when it is asked.

#include <QPointer>
#include <QWidget>
#include <string>

#include "editors/EditorOperator.h"

class QtEditorOperator : public kvr::EditorOperator {
  public:
    // `fallbackParent` owns the boxes when no modal dialog is open.
    explicit QtEditorOperator(QWidget* fallbackParent = nullptr);

    void Beep() override;
    void WarningBox(const std::string& text) override;
    kvr::WarningAnswer WarningOkCancel(const std::string& text) override;
    void ErrorBox(const std::string& text) override;

  private:
    QWidget* BoxParent() const;

    QPointer<QWidget> fallbackParent_;
};
