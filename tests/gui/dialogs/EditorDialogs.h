/*
 * Builds each editor window over a freshly made and loaded logic object and hands both back
 * together with the window's designed size and a call that reads the logic's result. The window
 * keeps a reference to the logic, so the two travel together in one EditorDialog. kEditorDialogs
 * lists the four builders by name, so a test can loop over every window and open each with its own
 * operator. The name is also what gtest prints for a kind.
 */
#pragma once
// One of each editor window over its logic, loaded with typical values, for
// the tests that walk every dialog alike: fonts, keys, accessibility.

#include <QSize>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "gui/ChannelEditorDialog.h"
#include "gui/PasswordDialog.h"
#include "gui/SystemEditorDialog.h"
#include "gui/UserEditorDialog.h"

struct EditorDialog {
    // The size each window is designed at, the same one the per-window tests pass to
    // ExpectDesignedSize, for example 246x426 for the system editor and 189x91 for the password
    // prompt.
    QSize clientSize;
    std::shared_ptr<void> logic;  // outlives the form, which refers to it
    // Declared after logic so that it is destroyed first, since members are destroyed in the
    // reverse order of their declaration.
    std::unique_ptr<QDialog> form;
    // The lambda holds its own copy of the shared pointer, which keeps the logic alive while the
    // result can still be read, and it calls Result on the concrete type that the void pointer
    // hides.
    std::function<kvr::ModalResult()> result;
};

inline EditorDialog OpenSystemDialog(kvr::EditorOperator& op) {
    // Made shared so one owner can sit in the type-erased logic field while another sits in the
    // result lambda.
    auto logic = std::make_shared<kvr::SystemEditor>(op);
    kvr::RepeaterSystem system;
    system.SetField(kvr::SystemField::Model, "KVR-B0");
    system.SetField(kvr::SystemField::Password, "abcd");
    logic->LoadSystem(system);
    logic->SetCaption("Edit System");
    return {QSize(246, 426), logic, std::make_unique<SystemEditorDialog>(*logic),
            [logic] { return logic->Result(); }};
}

inline EditorDialog OpenChannelDialog(kvr::EditorOperator& op) {
    auto logic = std::make_shared<kvr::ChannelEditor>(op);
    kvr::RepeaterChannel channel;
    channel.SetField(kvr::ChannelField::Name, "CHAN03");
    channel.SetField(kvr::ChannelField::RxFreq, "146.520000");
    channel.SetField(kvr::ChannelField::TxFreq, "146.520000");
    channel.SetField(kvr::ChannelField::BroadcastId, "KE7ABC");
    logic->SetCaption("Edit Channel");
    // The channel is loaded against model KVR-B0, the same model the system window is given, and
    // the field test reads its bounds for that model.
    logic->LoadChannel(channel, "KVR-B0");
    return {QSize(494, 359), logic, std::make_unique<ChannelEditorDialog>(*logic),
            [logic] { return logic->Result(); }};
}

inline EditorDialog OpenUserDialog(kvr::EditorOperator& op) {
    auto logic = std::make_shared<kvr::UserEditor>(op);
    logic->SetCaption("Edit User");
    logic->ShowReceiveDcs();
    logic->ChooseReceiveCtcss();
    kvr::RepeaterUser user;
    user.SetField(kvr::UserField::Slot, "1");
    user.SetField(kvr::UserField::UserId, "W1AW");
    user.SetField(kvr::UserField::RxType, "DCS");
    user.SetField(kvr::UserField::RxCode, "023");
    user.SetField(kvr::UserField::RxUserDefined, "NO");
    user.SetField(kvr::UserField::TxType, "DCS");
    user.SetField(kvr::UserField::TxCode, "754");
    user.SetField(kvr::UserField::TxUserDefined, "YES");
    logic->LoadUser(user);
    return {QSize(362, 432), logic, std::make_unique<UserEditorDialog>(*logic),
            [logic] { return logic->Result(); }};
}

// The prompt loads no record, only the password it will compare against.
inline EditorDialog OpenPasswordDialog(kvr::EditorOperator& op) {
    auto logic = std::make_shared<kvr::PasswordPrompt>(op);
    logic->SetExpectedPassword("Abc1");
    return {QSize(189, 91), logic, std::make_unique<PasswordDialog>(*logic),
            [logic] { return logic->Result(); }};
}

struct EditorDialogKind {
    const char* name;
    // A plain function pointer, so the table below can be a constant array of the inline builders.
    EditorDialog (*open)(kvr::EditorOperator&);
};

// An inline variable, so every test file that includes this header shares one array. Its names are
// the window strings the field table test looks up.
inline const EditorDialogKind kEditorDialogs[] = {
    {"System", OpenSystemDialog},
    {"Channel", OpenChannelDialog},
    {"User", OpenUserDialog},
    {"Password", OpenPasswordDialog},
};

inline std::ostream& operator<<(std::ostream& out, const EditorDialogKind& kind) {
    return out << kind.name;
}
