#pragma once
// The system clipboard: our exact form under its own type beside plain text.

#include "app/MainWindowUi.h"

class QtClipboard : public kvr::ClipboardUi {
  public:
    void PutOnClipboard(const std::string& exactForm, const std::string& plainText) override;
    std::optional<std::string> ClipboardExactForm() const override;
    std::string ClipboardText() const override;
};
