#include "editors/ImportRowChecks.h"

#include <algorithm>
#include <cctype>

#include "editors/ChannelEditor.h"
#include "editors/FrequencyRules.h"
#include "editors/UserEditor.h"
#include "model/ShownName.h"
#include "model/ValueTables.h"

namespace kvr {

namespace {

// Stands in for the operator: keeps the first thing the editor says and
// answers every question with Cancel, so nothing is changed behind the line.
class CancellingOperator : public EditorOperator {
  public:
    void Beep() override {}
    void WarningBox(const std::string& text) override { Keep(text); }
    WarningAnswer WarningOkCancel(const std::string& text) override {
        Keep(text);
        return WarningAnswer::Cancel;
    }
    void ErrorBox(const std::string& text) override { Keep(text); }
    const std::string& Said() const { return said_; }

  private:
    void Keep(const std::string& text) {
        if (said_.empty()) said_ = text;
    }
    std::string said_;
};

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return text;
}

std::string CharacterShown(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) return std::string("'") + c + "'";
    static const char* const kHex = "0123456789ABCDEF";
    return std::string("0x") + kHex[byte >> 4] + kHex[byte & 0x0F];
}

// Why `text` cannot be typed into an edit with this filter and length limit;
// only asked once the edit has shown that it cannot.
template <typename Filter>
std::string TypingProblem(const std::string& title, const std::string& text, int maxLength,
                          Filter passes) {
    for (const char c : text) {
        if (!passes(c))
            return "The character " + CharacterShown(c) + " cannot be typed into " + title + ".";
    }
    if (maxLength > 0 && text.size() > static_cast<std::size_t>(maxLength))
        return title + " takes at most " + std::to_string(maxLength) + " characters.";
    return "\"" + text + "\" cannot be typed into " + title + ".";
}

// The fixed form the frequency edits keep: three digits, a point, six digits.
bool IsFrequencyForm(const std::string& text) {
    if (text.size() != 10 || text[3] != '.') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 3 && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// A whole number from 0 to `highest`, or the empty text; the image keeps the
// airtime counters in 16 and 8 bits.
bool IsCounter(const std::string& text, unsigned long highest) {
    if (text.empty()) return true;
    if (text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoul(text) <= highest;
}

// The channel column a channel editor message is about; 0 for a field the
// listing does not carry.
int ChannelColumnOf(const std::string& message) {
    const struct {
        const char* words;
        ChannelField field;
    } kTopics[] = {
        {"broadcast interval", ChannelField::BroadcastInterval},
        {"morse", ChannelField::MorseRate},
        {"rf power", ChannelField::TxPower},
        {"remote code", ChannelField::RemoteCode},
        {"the receiver frequency", ChannelField::RxFreq},
        {"the transmitter frequency", ChannelField::TxFreq},
    };
    const std::string lower = Lower(message);
    for (const auto& topic : kTopics) {
        if (lower.find(topic.words) != std::string::npos) return static_cast<int>(topic.field) + 1;
    }
    return 0;
}

std::string ChoiceMessage(UserField field, const RepeaterUser& wanted) {
    const std::string& value = wanted.Field(field);
    switch (field) {
        case UserField::Active:
            return "Active is YES or NO.";
        case UserField::RxType:
            return "Rx Type is CTCSS or DCS.";
        case UserField::RxCode:
        case UserField::TxCode:
            if (field == UserField::TxCode && wanted.Field(UserField::TxType) == Words::Csq)
                return "With CSQ the transmit Tone/Code is empty.";
            return "\"" + value + "\" is not a CTCSS tone of the list.";
        case UserField::RxInvert:
            return "Invert is N/A with a CTCSS tone, YES or NO with a DCS code.";
        case UserField::TxType:
            return "Tx Type is CSQ, CTCSS or DCS.";
        case UserField::TxInvert:
            return "Invert is N/A with CSQ or a CTCSS tone, YES or NO with a DCS code.";
        case UserField::Courtesy:
            return "Courtesy is NONE, 500 Hz, 1000 Hz or 1500 Hz.";
        case UserField::ToneInTail:
            return "TT is YES or NO.";
        default:
            return "The user editor cannot store \"" + value + "\" here.";
    }
}

// The user-defined flag the editor gets for a DCS code: the prepared one while
// the code is the channel's own, else whether the code is missing from the list.
std::string OwnCodeFlag(const RepeaterUser& prepared, UserField flag, UserField code,
                        const std::string& wantedCode) {
    if (prepared.Field(flag) == Words::Yes && prepared.Field(code) == wantedCode) return Words::Yes;
    return CodeIndex(wantedCode, true) < 0 ? Words::Yes : Words::No;
}

}  // namespace

ChannelRowCheck CheckChannelRow(const RepeaterChannel& start, const ListedRow& row,
                                const std::string& model) {
    const std::vector<std::string>& titles = ChannelColumnTitles();
    ChannelRowCheck check;
    auto refuse = [&](ChannelField field, std::string message) {
        const int column = static_cast<int>(field);
        check.problems.push_back(
            {row.line, column + 1, titles[static_cast<std::size_t>(column)], std::move(message)});
    };
    auto cell = [&row](ChannelField field) -> const std::string& {
        return row.cells.at(static_cast<std::size_t>(field));
    };

    RepeaterChannel candidate = start;
    for (std::size_t column = 0; column < titles.size(); ++column)
        candidate.SetField(static_cast<int>(column), row.cells.at(column));

    for (const Direction direction : {Direction::Receive, Direction::Transmit}) {
        const ChannelField field =
            direction == Direction::Receive ? ChannelField::RxFreq : ChannelField::TxFreq;
        const std::string& text = cell(field);
        if (!IsFrequencyForm(text)) {
            refuse(field, titles[static_cast<std::size_t>(field)] +
                              " takes a frequency as three digits, a point and six digits, "
                              "such as 146.520000.");
            continue;
        }
        const FrequencyVerdict verdict = CheckFrequency(model, text, direction);
        if (verdict.kind == FrequencyVerdict::Kind::OutOfRange) refuse(field, verdict.message);
        // Import asks nothing: the frequency the editor would offer is named instead.
        if (verdict.kind == FrequencyVerdict::Kind::Splinter)
            refuse(field, "The repeater can not match " + text +
                              " exactly.  The closest splinter frequency possible is " +
                              verdict.splinterText + ".");
    }
    const std::string& spacing = cell(ChannelField::Spacing);
    if (spacing != Words::Spacing125 && spacing != Words::Spacing250)
        refuse(ChannelField::Spacing, "Spacing is 12.5 kHz or 25.0 kHz.");

    CancellingOperator op;
    ChannelEditor editor(op);
    const std::string& remote = cell(ChannelField::RemoteCode);
    const int remoteLength = editor.Control(ChannelControl::RemoteCodeEdit).maxLength;
    const bool remoteTypable =
        !remote.empty() && remote.size() <= static_cast<std::size_t>(remoteLength) &&
        std::all_of(remote.begin(), remote.end(),
                    [&editor](char c) { return editor.DigitEditKeyPress(c); });
    // The remote code edit only overtypes the code it shows: it cannot be emptied.
    if (remote.empty()) {
        refuse(ChannelField::RemoteCode, "Remote takes a code of up to four digits.");
    } else if (!remoteTypable) {
        refuse(ChannelField::RemoteCode,
               TypingProblem("Remote", remote, remoteLength,
                             [&editor](char c) { return editor.DigitEditKeyPress(c); }));
    }

    // The dialog opens with the spacing stored before; the operator then picks the line's.
    candidate.SetField(ChannelField::Spacing, start.Field(ChannelField::Spacing));
    editor.LoadChannel(candidate, model);
    const struct {
        ChannelField field;
        ChannelControl edit;
    } kTyped[] = {
        {ChannelField::Name, ChannelControl::NameEdit},
        {ChannelField::BroadcastId, ChannelControl::BroadcastIDEdit},
        {ChannelField::TxPower, ChannelControl::TxRFPowerEdit},
        {ChannelField::MorseRate, ChannelControl::MorseCodeRate},
        {ChannelField::BroadcastInterval, ChannelControl::IntervalEdit},
    };
    for (const auto& typed : kTyped) {
        const std::string& text = cell(typed.field);
        editor.SetText(typed.edit, text);
        const ControlState& edit = editor.Control(typed.edit);
        if (edit.text == (edit.upperCase ? Upper(text) : text)) continue;
        const std::string& title = titles[static_cast<std::size_t>(typed.field)];
        refuse(typed.field, TypingProblem(title, text, edit.maxLength, [&](char c) {
                   if (typed.edit == ChannelControl::NameEdit) return editor.NameEditKeyPress(c);
                   if (typed.edit == ChannelControl::BroadcastIDEdit)
                       return editor.BroadcastIDEditKeyPress(c);
                   return editor.DigitEditKeyPress(c);
               }));
    }
    if (!check.problems.empty()) return check;

    // The spacing as the dialog shows it; when the line wants the other one, the
    // operator leaves the transmit edit (its rule may enable 25.0 kHz) and clicks it.
    editor.FormShow();
    auto shownSpacing = [&editor] {
        return editor.Control(ChannelControl::KHz250RadioButton).checked ? Words::Spacing250
                                                                         : Words::Spacing125;
    };
    if (spacing != shownSpacing()) {
        editor.TxFreqEditExit();
        editor.Click(spacing == Words::Spacing250 ? ChannelControl::KHz250RadioButton
                                                  : ChannelControl::KHz125RadioButton);
        if (spacing != shownSpacing()) {
            refuse(ChannelField::Spacing, "The channel editor does not offer " + spacing +
                                              " at the transmit frequency " +
                                              cell(ChannelField::TxFreq) + ".");
            return check;
        }
    }
    editor.OKButtonClick();
    if (editor.Result() != ModalResult::OK) {
        const int column = ChannelColumnOf(op.Said());
        check.problems.push_back({row.line, column,
                                  column == 0 ? "" : titles[static_cast<std::size_t>(column - 1)],
                                  op.Said()});
        return check;
    }
    check.channel = editor.GetChannel();
    for (std::size_t column = 0; column < titles.size(); ++column) {
        const std::string& stored = check.channel.Field(static_cast<int>(column));
        const std::string& wanted = row.cells[column];
        const bool upperCase = column == static_cast<std::size_t>(ChannelField::Name) ||
                               column == static_cast<std::size_t>(ChannelField::BroadcastId);
        if (stored != (upperCase ? Upper(wanted) : wanted))
            refuse(static_cast<ChannelField>(column),
                   "The channel editor stores \"" + stored + "\" here, not \"" + wanted + "\".");
    }
    return check;
}

UserRowCheck CheckUserRow(const RepeaterUser& prepared, const ListedRow& row,
                          bool receiveDcsOffered) {
    const std::vector<std::string>& titles = UserColumnTitles();
    UserRowCheck check;
    auto refuse = [&](UserField field, std::string message) {
        const int column = static_cast<int>(field);
        check.problems.push_back(
            {row.line, column + 1, titles[static_cast<std::size_t>(column)], std::move(message)});
    };

    RepeaterUser wanted = prepared;
    for (std::size_t column = 0; column < titles.size(); ++column)
        wanted.SetField(static_cast<int>(column), row.cells.at(column));
    // A file pads a user ID with spaces to eight characters; they were never typed.
    wanted.SetField(UserField::UserId, WithoutPadding(wanted.Field(UserField::UserId)));
    const bool rxDcs = wanted.Field(UserField::RxType) == Words::Dcs;
    const bool txDcs = wanted.Field(UserField::TxType) == Words::Dcs;
    if (rxDcs)
        wanted.SetField(UserField::RxUserDefined,
                        OwnCodeFlag(prepared, UserField::RxUserDefined, UserField::RxCode,
                                    wanted.Field(UserField::RxCode)));
    if (txDcs)
        wanted.SetField(UserField::TxUserDefined,
                        OwnCodeFlag(prepared, UserField::TxUserDefined, UserField::TxCode,
                                    wanted.Field(UserField::TxCode)));

    // Without a receive tone or code the slot would read as empty: refused in
    // the user editor's words.
    if (wanted.IsEmpty()) refuse(UserField::RxCode, UserEditor::MissingReceiveCode(wanted));
    if (rxDcs && !receiveDcsOffered)
        refuse(UserField::RxType,
               "The user editor does not offer DCS receive here: the channel decodes CTCSS.");
    if (!IsCounter(wanted.Field(UserField::AirMinutes), 65535))
        refuse(UserField::AirMinutes, "Mins is a whole number from 0 to 65535.");
    if (!IsCounter(wanted.Field(UserField::AirSeconds), 255))
        refuse(UserField::AirSeconds, "Secs is a whole number from 0 to 255.");

    CancellingOperator op;
    UserEditor editor(op);
    if (receiveDcsOffered) {
        editor.ShowReceiveDcs();
    } else {
        editor.HideReceiveDcs();
    }
    editor.RxCTCSSRadioButtonClick();
    editor.LoadUser(wanted);
    struct Typed {
        UserField field;
        UserControl edit;
        bool used;
    };
    const Typed typedEdits[] = {
        {UserField::UserId, UserControl::NameEdit, true},
        {UserField::TxHoldTime, UserControl::TxHoldTimeEdit, true},
        {UserField::RxCode, UserControl::UserDefinedRXDCS,
         rxDcs && wanted.Field(UserField::RxUserDefined) == Words::Yes},
        {UserField::TxCode, UserControl::UserDefinedTXDCS,
         txDcs && wanted.Field(UserField::TxUserDefined) == Words::Yes},
    };
    for (const Typed& typed : typedEdits) {
        if (!typed.used) continue;
        const std::string& text = wanted.Field(typed.field);
        editor.SetText(typed.edit, text);
        const ControlState& edit = editor.Control(typed.edit);
        if (edit.text == (edit.upperCase ? Upper(text) : text)) continue;
        const bool ownCode = typed.edit == UserControl::UserDefinedRXDCS ||
                             typed.edit == UserControl::UserDefinedTXDCS;
        const std::string title =
            ownCode ? "a DCS code of your own" : titles[static_cast<std::size_t>(typed.field)];
        refuse(typed.field, TypingProblem(title, text, edit.maxLength, [&](char c) {
                   if (typed.edit == UserControl::NameEdit) return editor.NameEditKeyPress(c);
                   if (typed.edit == UserControl::TxHoldTimeEdit)
                       return editor.TxHoldTimeEditKeyPress(c);
                   return editor.UserDefinedRXDCSKeyPress(c);
               }));
    }
    if (!check.problems.empty()) return check;

    editor.OKButtonClick();
    if (editor.Result() != ModalResult::OK) {
        // A receive code the lists do not hold reaches the editor as no code.
        const bool noCode = op.Said() == UserEditor::MissingReceiveCode(editor.GetUser());
        if (noCode && !wanted.Field(UserField::RxCode).empty()) {
            refuse(UserField::RxCode, ChoiceMessage(UserField::RxCode, wanted));
        } else {
            refuse(noCode ? UserField::RxCode : UserField::TxHoldTime, op.Said());
        }
        return check;
    }
    check.user = editor.GetUser();
    for (int field = static_cast<int>(UserField::UserId);
         field <= static_cast<int>(UserField::ToneInTail); ++field) {
        const std::string& stored = check.user.Field(field);
        const std::string& typed = wanted.Field(field);
        if (stored != (field == static_cast<int>(UserField::UserId) ? Upper(typed) : typed))
            refuse(static_cast<UserField>(field),
                   ChoiceMessage(static_cast<UserField>(field), wanted));
    }
    check.user.SetField(UserField::AirMinutes, wanted.Field(UserField::AirMinutes));
    check.user.SetField(UserField::AirSeconds, wanted.Field(UserField::AirSeconds));
    return check;
}

}  // namespace kvr
