// Every row of the field table against the editor windows' edits that show
// its field: the edit takes the longest text of the row's characters and
// refuses one more, and its tool tip is the row's, naming the bounds.

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "DialogDriver.h"
#include "EditorDialogs.h"
#include "model/FieldTable.h"

namespace {

using kvr::ChannelField;
using kvr::FieldRecord;
using kvr::SystemField;
using kvr::UserField;

// The edits that show a field, by window (as EditorDialogs.h names them) and
// object name. The password prompt asks for a password set before: the system
// editor's tip on setting one is not for it.
struct FieldEdit {
    FieldRecord record;
    int field;
    const char* window;
    const char* name;
    bool showsTip = true;
};

constexpr int Of(SystemField field) {
    return static_cast<int>(field);
}
constexpr int Of(ChannelField field) {
    return static_cast<int>(field);
}
constexpr int Of(UserField field) {
    return static_cast<int>(field);
}

const FieldEdit kEdits[] = {
    {FieldRecord::System, Of(SystemField::Password), "System", "PasswordEdit"},
    {FieldRecord::System, Of(SystemField::Password), "System", "RetypePasswordEdit"},
    {FieldRecord::System, Of(SystemField::Password), "Password", "PasswordEdit", false},
    {FieldRecord::Channel, Of(ChannelField::Name), "Channel", "NameEdit"},
    {FieldRecord::Channel, Of(ChannelField::RxFreq), "Channel", "RxFreqEdit"},
    {FieldRecord::Channel, Of(ChannelField::TxFreq), "Channel", "TxFreqEdit"},
    {FieldRecord::Channel, Of(ChannelField::TxPower), "Channel", "TxRFPowerEdit"},
    {FieldRecord::Channel, Of(ChannelField::BroadcastId), "Channel", "BroadcastIDEdit"},
    {FieldRecord::Channel, Of(ChannelField::MorseRate), "Channel", "MorseRateEdit"},
    {FieldRecord::Channel, Of(ChannelField::BroadcastInterval), "Channel", "IntervalEdit"},
    {FieldRecord::Channel, Of(ChannelField::RemoteCode), "Channel", "RemoteCodeEdit"},
    {FieldRecord::Channel, Of(ChannelField::TxTimeout), "Channel", "TxTimeoutEdit"},
    {FieldRecord::Channel, Of(ChannelField::CourtesyDelay), "Channel", "CourtesyToneDelayEdit"},
    {FieldRecord::User, Of(UserField::UserId), "User", "NameEdit"},
    {FieldRecord::User, Of(UserField::RxCode), "User", "RxOwnCodeEdit"},
    {FieldRecord::User, Of(UserField::TxCode), "User", "TxOwnCodeEdit"},
    {FieldRecord::User, Of(UserField::TxHoldTime), "User", "TxHoldTimeEdit"},
};

// The model the channel window of EditorDialogs.h is loaded with; the other
// windows know none.
std::string ModelOf(const FieldEdit& edit) {
    return edit.record == FieldRecord::Channel ? "KVR-B0" : "";
}

EditorDialog Open(const char* window, kvr::EditorOperator& op) {
    for (const EditorDialogKind& kind : kEditorDialogs)
        if (std::string(kind.name) == window) return kind.open(op);
    ADD_FAILURE() << "no window " << window;
    return {};
}

char LegalCharacter(const kvr::FieldRule& rule) {
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        if (kvr::Allows(rule.characters, c)) return c;
    ADD_FAILURE() << "the rule takes no digit or letter";
    return '0';
}

// An edit of a record the window shows only after a choice (a DCS code of the
// operator's own) is offered first, as the operator would.
void Offer(QDialog& form, const FieldEdit& edit) {
    const char* box = edit.field == Of(UserField::RxCode)   ? "RxOwnCodeCheckBox"
                      : edit.field == Of(UserField::TxCode) ? "TxOwnCodeCheckBox"
                                                            : nullptr;
    if (edit.record != FieldRecord::User || box == nullptr) return;
    auto* button = Find<QAbstractButton>(form, box);
    if (!button->isChecked()) button->click();
}

// A typed edit takes the longest text of its characters and drops a further one.
void ExpectTypedLimit(QLineEdit& line, const kvr::FieldRule& rule) {
    const char legal = LegalCharacter(rule);
    // An edit without a limit takes a text far longer than any other edit's.
    const int longest = rule.maxLength > 0 ? rule.maxLength : 64;
    const QString text(longest, QChar::fromLatin1(legal));
    line.clear();
    QTest::keyClicks(&line, text);
    EXPECT_EQ(line.text(), text);
    if (rule.maxLength == 0) return;
    QTest::keyClicks(&line, QString(QChar::fromLatin1(legal)));
    EXPECT_EQ(line.text(), text);
}

// An overtype edit holds its full length: a character typed at its end
// changes nothing, one typed at its start takes the first place.
void ExpectOvertypeLimit(QLineEdit& line, const kvr::FieldRule& rule) {
    const char legal = LegalCharacter(rule);
    const QString full = line.text();
    ASSERT_EQ(full.size(), rule.maxLength) << "the window loads a full text";
    line.setFocus(Qt::OtherFocusReason);
    line.setCursorPosition(rule.maxLength);
    QTest::keyClicks(&line, QString(QChar::fromLatin1(legal)));
    EXPECT_EQ(line.text(), full);
    line.setCursorPosition(0);
    QTest::keyClicks(&line, QString(QChar::fromLatin1(legal)));
    EXPECT_EQ(line.text(), QChar::fromLatin1(legal) + full.mid(1));
}

TEST(FieldTableEdits, EveryRowsEditsTakeItsLengthAndShowItsToolTip) {
    for (const kvr::FieldRow& row : kvr::FieldTable) {
        SCOPED_TRACE(row.caption);
        std::vector<const FieldEdit*> edits;
        for (const FieldEdit& edit : kEdits)
            if (edit.record == row.record && edit.field == row.field) edits.push_back(&edit);
        EXPECT_EQ(edits.empty(), !row.entry.has_value())
            << "a row with an edit rule has an edit in a window, and only such a row";
        for (const FieldEdit* edit : edits) {
            SCOPED_TRACE(std::string(edit->window) + " " + edit->name);
            ScriptedOperator op;
            EditorDialog dialog = Open(edit->window, op);
            ASSERT_TRUE(dialog.form);
            ShowActive(*dialog.form);
            Offer(*dialog.form, *edit);
            auto* line = Find<QLineEdit>(*dialog.form, edit->name);
            ASSERT_NE(line, nullptr);
            ASSERT_TRUE(line->isEnabled());

            const std::string model = ModelOf(*edit);
            const QString tip = line->toolTip();
            EXPECT_EQ(tip.toStdString(), edit->showsTip ? kvr::FieldHint(row, model) : "");
            if (row.bounds && *row.hint != '\0') {
                const kvr::NumberBounds bounds = kvr::BoundsFor(row, model);
                EXPECT_TRUE(tip.contains(QString::number(bounds.lowest))) << tip.toStdString();
                EXPECT_TRUE(tip.contains(QString::number(bounds.highest))) << tip.toStdString();
            }
            if (row.entry->overtype)
                ExpectOvertypeLimit(*line, *row.entry);
            else
                ExpectTypedLimit(*line, *row.entry);
        }
    }
}

}  // namespace
