#pragma once
// Records what an editor said to the operator and scripts the answers to its
// OK/Cancel questions.

#include <deque>
#include <string>
#include <vector>

#include "editors/EditorOperator.h"

namespace kvr {

class FakeOperator : public EditorOperator {
  public:
    // One entry per call, in order: "beep", "warning: <text>", "question: <text>", "error: <text>".
    std::vector<std::string> said;
    std::deque<WarningAnswer> answers;  // Cancel when the script runs out

    void Beep() override { said.push_back("beep"); }
    void WarningBox(const std::string& text) override { said.push_back("warning: " + text); }
    WarningAnswer WarningOkCancel(const std::string& text) override {
        said.push_back("question: " + text);
        if (answers.empty()) return WarningAnswer::Cancel;
        const WarningAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ErrorBox(const std::string& text) override { said.push_back("error: " + text); }

    // ShowWarning as the editors use it: a beep, then the box.
    static std::vector<std::string> Warned(const std::string& text) {
        return {"beep", "warning: " + text};
    }
};

}  // namespace kvr
