#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/PasswordPrompt.h"

namespace kvr {
namespace {

using P = PasswordControl;
constexpr const char* kIncorrect = "warning: Incorrect password.  Please try again.";

void Type(PasswordPrompt& prompt, const std::string& text) {
    for (char key : text) {
        if (prompt.FormKeyPress(key).passOn) prompt.TypeKey(P::PasswordEdit, key);
    }
}

TEST(PasswordPrompt, WrongTextsAreRefusedWithoutBeepAndEmptyTheEdit) {
    for (const char* typed : {"secret1", "", "Secret", "Secret12"}) {
        FakeOperator op;
        PasswordPrompt prompt(op);
        prompt.SetExpectedPassword("Secret1");
        Type(prompt, typed);
        prompt.OKButtonClick();
        EXPECT_EQ(prompt.Result(), ModalResult::None) << typed;
        EXPECT_EQ(op.said, std::vector<std::string>{kIncorrect});
        EXPECT_EQ(prompt.Control(P::PasswordEdit).text, "");
    }
}

TEST(PasswordPrompt, AttemptsAreUnlimitedAndEnterChecksTheText) {
    FakeOperator op;
    PasswordPrompt prompt(op);
    prompt.SetExpectedPassword("Secret1");
    for (int attempt = 0; attempt < 5; ++attempt) Type(prompt, "wrong\r");
    EXPECT_EQ(op.said.size(), 5u);
    EXPECT_EQ(prompt.Result(), ModalResult::None);
    Type(prompt, "Secret1\r");
    EXPECT_EQ(prompt.Result(), ModalResult::OK);
    EXPECT_EQ(op.said.size(), 5u);
}

TEST(PasswordPrompt, CancelEndsWithCancelWhateverWasTyped) {
    FakeOperator op;
    PasswordPrompt prompt(op);
    prompt.SetExpectedPassword("abc");
    Type(prompt, "abc");
    prompt.CancelButtonClick();
    EXPECT_EQ(prompt.Result(), ModalResult::Cancel);
    PasswordPrompt closed(op);
    closed.CloseBox();
    EXPECT_EQ(closed.Result(), ModalResult::Cancel);
    EXPECT_TRUE(op.said.empty());
}

TEST(PasswordPrompt, SpaceAndDashBeepAndAreIgnored) {
    FakeOperator op;
    PasswordPrompt prompt(op);
    Type(prompt, "a b-c");
    EXPECT_EQ(prompt.Control(P::PasswordEdit).text, "abc");
    EXPECT_EQ(op.said, (std::vector<std::string>{"beep", "beep"}));
    Type(prompt, "defghijklmn");
    EXPECT_EQ(prompt.Control(P::PasswordEdit).text, "abcdefghij");
}

}  // namespace
}  // namespace kvr
