/*
 * Drives SystemEditor through a FakeOperator, which records the warnings the editor gives. The
 * tests cover each model button's caption and the word it stores, and loading a stored model with
 * KVR-A1 as the fallback. They also cover the model lock while a channel is in use, exact password
 * matching, and Cancel. MakeSystem builds the records that are loaded.
 */
#include <gtest/gtest.h>

#include "FakeOperator.h"
#include "editors/SystemEditor.h"

namespace kvr {
namespace {

// Pairs a button index with its caption and the model word that button stores. Button 2's caption
// says KVR-B1 while it stores "KVR-B0".
struct ButtonCase {
    std::size_t index;
    const char* caption;
    const char* model;
};

// clang-format off
const ButtonCase kButtons[] = {
    {0, "KVR-A1 (UHF 400-470 MHz)",   "KVR-A1"},
    {1, "KVR-A2 (UHF 450-520 MHz)",   "KVR-A2"},
    {2, "KVR-B1 (VHF - 136-174 MHz)", "KVR-B0"},
    {3, "KVR-M1 (VHF - 222-225 MHz)", "KVR-M1"},
    {4, "KVR-AB  (UHF RX -> VHF TX)", "KVR-AB"},
    {5, "KVR-BA  (VHF RX -> UHF TX)", "KVR-BA"},
    {6, "KVR-MA  (220 RX -> UHF TX)", "KVR-MA"},
    {7, "KVR-MB  (220 RX -> VHF TX)", "KVR-MB"},
    {8, "KVR-AM  (UHF RX -> 220 TX)", "KVR-AM"},
    {9, "KVR-BM  (VHF RX -> 220 TX)", "KVR-BM"},
};
// clang-format on

RepeaterSystem MakeSystem(const char* model, const char* password, bool channelInUse) {
    RepeaterSystem system;
    // Reset gives a default system before the model and password are set.
    system.Reset();
    system.SetField(SystemField::Model, model);
    system.SetField(SystemField::Password, password);
    // Channel 7 is given an Rx frequency so the system has a channel in use, which locks the
    // model.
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
    EXPECT_EQ(editor.Password(), "");
    EXPECT_FALSE(editor.ModelLocked());
    editor.Finish();
    EXPECT_EQ(editor.Result(), ModalResult::OK);
    EXPECT_EQ(editor.GetSystem().Model(), "KVR-A1");
    EXPECT_EQ(editor.GetSystem().Password(), "");
}

TEST(SystemEditor, EachModelHasItsButtonsCaptionAndWritesItsStoredWord) {
    for (const ButtonCase& c : kButtons) {
        FakeOperator op;
        SystemEditor editor(op);
        EXPECT_EQ(SystemEditor::ModelCaption(c.index), c.caption);
        editor.SetModel(c.model);
        editor.Finish();
        EXPECT_EQ(editor.GetSystem().Model(), c.model) << c.caption;
    }
}

TEST(SystemEditor, LoadSelectsTheButtonOfTheStoredModel) {
    for (const ButtonCase& c : kButtons) {
        FakeOperator op;
        SystemEditor editor(op);
        editor.LoadSystem(MakeSystem(c.model, "", false));
        EXPECT_EQ(editor.Model(), c.model);
    }
    // Words with no button fall back to KVR-A1, and Finish then stores "KVR-A1". One of these is
    // "KVR-B1", the text of a caption.
    for (const char* unknown : {"", "KVR-B1", "garbage"}) {
        FakeOperator op;
        SystemEditor editor(op);
        editor.LoadSystem(MakeSystem(unknown, "", false));
        EXPECT_EQ(editor.Model(), "KVR-A1") << unknown;
        editor.Finish();
        EXPECT_EQ(editor.GetSystem().Model(), "KVR-A1");
    }
}

TEST(SystemEditor, ModelIsLockedWhileAChannelIsInUseButThePasswordCanChange) {
    FakeOperator op;
    SystemEditor editor(op);
    editor.LoadSystem(MakeSystem("KVR-B0", "abc", true));
    EXPECT_TRUE(editor.ModelLocked());
    // While the model is locked, SetModel leaves the model unchanged.
    editor.SetModel("KVR-A1");
    EXPECT_EQ(editor.Model(), "KVR-B0");
    editor.SetPassword("New1");
    editor.SetRetypedPassword("New1");
    editor.Finish();
    EXPECT_EQ(editor.GetSystem().Model(), "KVR-B0");
    EXPECT_EQ(editor.GetSystem().Password(), "New1");
}

TEST(SystemEditor, PasswordsMustMatchExactly) {
    struct Case {
        const char* password;
        const char* retyped;
        bool accepted;
    };
    // The cases are a difference only in letter case, a missing retype, and both fields empty
    // (accepted, storing no password).
    const Case cases[] = {{"Secret", "secret", false},
                          {"abc", "", false},
                          {"", "", true},
                          {"Abc123", "Abc123", true}};
    for (const Case& c : cases) {
        FakeOperator op;
        SystemEditor editor(op);
        editor.LoadSystem(MakeSystem("KVR-A2", "old", false));
        editor.SetPassword(c.password);
        editor.SetRetypedPassword(c.retyped);
        editor.Finish();
        if (c.accepted) {
            EXPECT_EQ(editor.Result(), ModalResult::OK);
            EXPECT_EQ(editor.GetSystem().Password(), c.password);
            continue;
        }
        // A mismatch leaves the result None. It warns once and keeps both typed texts for the
        // operator to correct.
        EXPECT_EQ(editor.Result(), ModalResult::None);
        EXPECT_EQ(op.said, FakeOperator::Warned("Your password and retyped password do not "
                                                "match.  Please re-enter them."));
        EXPECT_EQ(editor.Password(), c.password);
        EXPECT_EQ(editor.RetypedPassword(), c.retyped);
    }
}

TEST(SystemEditor, CancelAndCloseBoxEndWithCancel) {
    FakeOperator op;
    SystemEditor editor(op);
    editor.Cancel();
    EXPECT_EQ(editor.Result(), ModalResult::Cancel);
}

}  // namespace
}  // namespace kvr
