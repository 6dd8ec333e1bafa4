/*
 * Drives PasswordPrompt with a FakeOperator. A wrong password gets one warning with no beep, the
 * edit is emptied and the prompt stays open; any number of tries is allowed. The right one closes
 * it with OK and nothing said. The texts tried show the comparison is exact: case, and a character
 * more or fewer, count.
 */
#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/PasswordPrompt.h"

namespace kvr {
namespace {

// In the prefixed form FakeOperator records, so it is compared with op.said directly.
constexpr const char* kIncorrect = "warning: Incorrect password.  Please try again.";

TEST(PasswordPrompt, WrongTextsAreRefusedWithoutBeepAndEmptyTheEdit) {
    for (const char* typed : {"secret1", "", "Secret", "Secret12"}) {
        FakeOperator op;
        PasswordPrompt prompt(op);
        prompt.SetExpectedPassword("Secret1");
        prompt.SetPassword(typed);
        prompt.CheckPassword();
        EXPECT_EQ(prompt.Result(), ModalResult::None) << typed;
        // A warning alone, without the "beep" entry that FakeOperator::Warned expects for
        // ShowWarning.
        EXPECT_EQ(op.said, std::vector<std::string>{kIncorrect});
        EXPECT_EQ(prompt.Password(), "");
    }
}

TEST(PasswordPrompt, AttemptsAreUnlimited) {
    FakeOperator op;
    PasswordPrompt prompt(op);
    prompt.SetExpectedPassword("Secret1");
    for (int attempt = 0; attempt < 5; ++attempt) {
        prompt.SetPassword("wrong");
        prompt.CheckPassword();
    }
    EXPECT_EQ(op.said.size(), 5u);
    EXPECT_EQ(prompt.Result(), ModalResult::None);
    prompt.SetPassword("Secret1");
    prompt.CheckPassword();
    EXPECT_EQ(prompt.Result(), ModalResult::OK);
    // Still five entries, so the correct password adds nothing to what was said.
    EXPECT_EQ(op.said.size(), 5u);
}

TEST(PasswordPrompt, CancelEndsWithCancelWhateverWasTyped) {
    FakeOperator op;
    PasswordPrompt prompt(op);
    prompt.SetExpectedPassword("abc");
    prompt.SetPassword("abc");
    prompt.Cancel();
    EXPECT_EQ(prompt.Result(), ModalResult::Cancel);
    // Cancel works even on a prompt given no expected password and no typed text.
    PasswordPrompt closed(op);
    closed.Cancel();
    EXPECT_EQ(closed.Result(), ModalResult::Cancel);
    EXPECT_TRUE(op.said.empty());
}

}  // namespace
}  // namespace kvr
