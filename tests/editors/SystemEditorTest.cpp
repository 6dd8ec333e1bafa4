#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/SystemEditor.h"

namespace kvr {
namespace {

using S = SystemControl;

struct ButtonCase {
    S button;
    const char* caption;
    const char* model;
};

// clang-format off
const ButtonCase kButtons[] = {
    {S::UHFRadioButtonA,   "KVR-A1 (UHF 400-470 MHz)",   "KVR-A1"},
    {S::UHFRadioButtonB,   "KVR-A2 (UHF 450-520 MHz)",   "KVR-A2"},
    {S::VHFRadioButton,    "KVR-B1 (VHF - 136-174 MHz)", "KVR-B0"},
    {S::VHF220RadioButton, "KVR-M1 (VHF - 222-225 MHz)", "KVR-M1"},
    {S::KVRABRadioButton,  "KVR-AB  (UHF RX -> VHF TX)", "KVR-AB"},
    {S::KVRBARadioButton,  "KVR-BA  (VHF RX -> UHF TX)", "KVR-BA"},
    {S::KVRMARadioButton,  "KVR-MA  (220 RX -> UHF TX)", "KVR-MA"},
    {S::KVRMBRadioButton,  "KVR-MB  (220 RX -> VHF TX)", "KVR-MB"},
    {S::KVRAMRadioButton,  "KVR-AM  (UHF RX -> 220 TX)", "KVR-AM"},
    {S::KVRBMRadioButton,  "KVR-BM  (VHF RX -> 220 TX)", "KVR-BM"},
};
// clang-format on

RepeaterSystem MakeSystem(const char* model, const char* password, bool channelInUse) {
    RepeaterSystem system;
    system.Reset();
    system.SetField(SystemField::Model, model);
    system.SetField(SystemField::Password, password);
    if (channelInUse) {
        RepeaterChannel channel = system.Channel(7);
        channel.SetField(ChannelField::RxFreq, "450.000000");
        system.SetChannel(7, channel);
    }
    return system;
}

TEST(SystemEditor, NewConfigurationDefaultsToKvrA1WithoutPassword) {
    FakeOperator op;
    SystemEditor editor(op);
    EXPECT_EQ(editor.Control(S::PasswordEdit).text, "");
    for (const ButtonCase& c : kButtons) EXPECT_TRUE(editor.Control(c.button).enabled);
    editor.OKButtonClick();
    EXPECT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_EQ(editor.GetSystem().Model(), "KVR-A1");
    EXPECT_EQ(editor.GetSystem().Password(), "");
}

TEST(SystemEditor, EachModelButtonShowsItsCaptionAndWritesItsStoredWord) {
    for (const ButtonCase& c : kButtons) {
        FakeOperator op;
        SystemEditor editor(op);
        EXPECT_EQ(editor.Control(c.button).text, c.caption);
        editor.Click(c.button);
        editor.OKButtonClick();
        EXPECT_EQ(editor.GetSystem().Model(), c.model) << c.caption;
    }
}

TEST(SystemEditor, LoadSelectsTheButtonOfTheStoredModel) {
    for (const ButtonCase& c : kButtons) {
        FakeOperator op;
        SystemEditor editor(op);
        editor.LoadSystem(MakeSystem(c.model, "", false));
        for (const ButtonCase& other : kButtons)
            EXPECT_EQ(editor.Control(other.button).checked, other.button == c.button) << c.model;
    }
    for (const char* unknown : {"", "KVR-B1", "garbage"}) {
        FakeOperator op;
        SystemEditor editor(op);
        editor.LoadSystem(MakeSystem(unknown, "", false));
        EXPECT_TRUE(editor.Control(S::UHFRadioButtonA).checked) << unknown;
        editor.OKButtonClick();
        EXPECT_EQ(editor.GetSystem().Model(), "KVR-A1");
    }
}

TEST(SystemEditor, ModelIsLockedWhileAChannelIsInUseButThePasswordCanChange) {
    FakeOperator op;
    SystemEditor editor(op);
    editor.LoadSystem(MakeSystem("KVR-B0", "abc", true));
    for (const ButtonCase& c : kButtons) EXPECT_FALSE(editor.Control(c.button).enabled);
    editor.Click(S::UHFRadioButtonA);
    EXPECT_TRUE(editor.Control(S::VHFRadioButton).checked);
    editor.SetText(S::PasswordEdit, "New1");
    editor.SetText(S::RetypePasswordEdit, "New1");
    editor.OKButtonClick();
    EXPECT_EQ(editor.GetSystem().Model(), "KVR-B0");
    EXPECT_EQ(editor.GetSystem().Password(), "New1");
}

TEST(SystemEditor, PasswordsMustMatchExactly) {
    struct Case {
        const char* password;
        const char* retyped;
        bool accepted;
    };
    const Case cases[] = {{"Secret", "secret", false},
                          {"abc", "", false},
                          {"", "", true},
                          {"Abc123", "Abc123", true}};
    for (const Case& c : cases) {
        FakeOperator op;
        SystemEditor editor(op);
        editor.LoadSystem(MakeSystem("KVR-A2", "old", false));
        editor.SetText(S::PasswordEdit, c.password);
        editor.SetText(S::RetypePasswordEdit, c.retyped);
        editor.OKButtonClick();
        if (c.accepted) {
            EXPECT_EQ(editor.Result(), ModalResult::OK);
            EXPECT_EQ(editor.GetSystem().Password(), c.password);
            continue;
        }
        EXPECT_EQ(editor.Result(), ModalResult::None);
        EXPECT_EQ(op.said, FakeOperator::Warned("Your password and retyped password do not "
                                                "match.  Please re-enter them."));
        EXPECT_EQ(editor.Control(S::PasswordEdit).text, c.password);
        EXPECT_EQ(editor.Control(S::RetypePasswordEdit).text, c.retyped);
    }
}

TEST(SystemEditor, PasswordEditsTakeOnlyLettersAndDigitsUpToTen) {
    FakeOperator op;
    SystemEditor editor(op);
    for (char key : std::string("a-b c")) editor.TypeKey(S::PasswordEdit, key);
    EXPECT_EQ(editor.Control(S::PasswordEdit).text, "abc");
    EXPECT_EQ(op.said, (std::vector<std::string>{"beep", "beep"}));
    editor.SetText(S::RetypePasswordEdit, "abcdefghijKL");
    EXPECT_EQ(editor.Control(S::RetypePasswordEdit).text, "abcdefghij");
    EXPECT_TRUE(editor.Control(S::RetypePasswordEdit).masked);
}

TEST(SystemEditor, CancelAndCloseBoxEndWithCancel) {
    FakeOperator op;
    SystemEditor editor(op);
    editor.CloseBox();
    EXPECT_EQ(editor.Result(), ModalResult::Cancel);
}

}  // namespace
}  // namespace kvr
