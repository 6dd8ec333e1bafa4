#pragma once
// Compare with File and Compare with Repeater: the document beside another
// configuration, field by field, in the compare window. Neither changes the
// document.

#include <string>

#include "app/DocumentCommands.h"
#include "app/LinkCommands.h"
#include "app/Workspace.h"

namespace kvr {

class CompareCommands {
  public:
    static constexpr const char* kCompareCaption = "Compare with Repeater";
    static constexpr const char* kRepeaterName = "Repeater";

    CompareCommands(Workspace& workspace, DocumentCommands& documents, LinkCommands& links)
        : workspace_(workspace), documents_(documents), links_(links) {}

    // Asks for a .rpt file, then compares. A protected file asks for its password.
    void CompareWithFile();
    void CompareWithFile(const std::string& path);
    // Reads the repeater in a programming window, then compares.
    void CompareWithRepeater();

    // Shows the differences between the document as it would be stored and
    // `image`, or that there are none.
    void CompareWithImage(const RepeaterImage& image, const std::string& otherName);

  private:
    Workspace& workspace_;
    DocumentCommands& documents_;
    LinkCommands& links_;
};

}  // namespace kvr
