/*
 * Builds the channel editor's widgets and ties each one to a ChannelField of kvr::ChannelEditor.
 * Edit, Check and RadioChoice create a control, record it in edits_ or choices_, and connect it. A
 * change then writes the field's new text or word into the logic and calls refreshFromLogic.
 * ShowLogic walks the same two lists to copy the logic's values back into the widgets. Changes
 * that arrive while Refreshing() holds are dropped, so ShowLogic's own setChecked calls do not
 * write back. The logic's Opened runs on the first non-spontaneous show, and
 * LeaveTransmitFrequency runs when the focus leaves the transmit edit.
 */
#include "gui/ChannelEditorDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "gui/EditorLineEdit.h"
#include "model/FieldTable.h"
#include "model/ValueTables.h"

namespace {

using F = kvr::ChannelField;
namespace W = kvr::Words;

// What the narrow edits are sized for, in their own font.
constexpr const char* kFrequencySample = "000.000000";
constexpr const char* kNumberSample = "00000";
constexpr const char* kLettersSample = "NNNNNNNN";

// Fixes the edit's width to fit `sample` and returns the edit, so the call can wrap a builder.
EditorLineEdit* Narrow(EditorLineEdit* edit, const char* sample) {
    edit->SetWidthFor(QString::fromLatin1(sample));
    return edit;
}

}  // namespace

ChannelEditorDialog::ChannelEditorDialog(kvr::ChannelEditor& logic, QWidget* parent)
    : EditorForm(parent, QSize(494, 359)), logic_(logic) {
    BuildControls();
    OfferGuide(kvr::GuideSection::ChannelEditor);
    EnterMovesFocusOn();
    FinishControls();
}

EditorLineEdit* ChannelEditorDialog::Edit(F field, const char* name, QWidget* parent) {
    auto* edit = Named(new EditorLineEdit(parent), name);
    // The edit takes its field's rule from ChannelFieldRule. It is listed in edits_ so ShowLogic
    // can refill it.
    edit->SetRule(*kvr::ChannelFieldRule(field));
    edits_.emplace_back(field, edit);
    // textEdited fires only for the operator's changes, not for text set from code. Each change
    // stores the whole text as Latin-1, then refreshes every control from the logic.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        if (Refreshing()) return;
        logic_.SetField(field, Latin1String(text));
        refreshFromLogic();
    });
    return edit;
}

QCheckBox* ChannelEditorDialog::Check(F field, const char* name, const char* caption,
                                      const char* on, const char* off, QWidget* parent) {
    auto* box = Named(new QCheckBox(parent), name, caption);
    // Listed as a one-button choice holding only `on`. ShowLogic checks the box when the field
    // equals `on` and clears it for any other value, whether `off` or not.
    choices_.push_back({field, {{box, on}}});
    // `on` and `off` are kept as pointers and read at each toggle, so they must outlive the
    // dialog.
    connect(box, &QCheckBox::toggled, this, [this, field, on, off](bool checked) {
        if (Refreshing()) return;
        logic_.SetField(field, checked ? on : off);
        refreshFromLogic();
    });
    return box;
}

void ChannelEditorDialog::RadioChoice(F field,
                                      std::vector<std::pair<QRadioButton*, const char*>> buttons) {
    // Buttons sharing a parent form one group only among themselves: the
    // spacing buttons' parent also holds the COS box, whose buttons would
    // otherwise lose their Tab stop whenever a spacing button has the focus.
    auto* group = new QButtonGroup(this);
    Choice choice{field, {}};
    for (const auto& [button, word] : buttons) {
        group->addButton(button);
        choice.buttons.emplace_back(button, word);
        // toggled fires for the button being cleared as well as for the one being set. Only the
        // set one writes, so each change stores one word. `word = word` copies the binding, since
        // a structured binding cannot be captured directly in C++17.
        connect(button, &QRadioButton::toggled, this, [this, field, word = word](bool checked) {
            if (Refreshing() || !checked) return;
            logic_.SetField(field, word);
            refreshFromLogic();
        });
    }
    choices_.push_back(std::move(choice));
    // Tab enters a group at its checked button, as desktops do; the arrow
    // keys move within it.
    connect(group, &QButtonGroup::buttonToggled, this, [group](QAbstractButton*, bool) {
        // After any toggle, the checked button keeps StrongFocus and the others get ClickFocus;
        // with none checked, all keep StrongFocus. With 12.5 kHz checked, 25.0 kHz gets ClickFocus
        // and Tab skips it.
        for (QAbstractButton* button : group->buttons())
            button->setFocusPolicy(button->isChecked() || group->checkedButton() == nullptr
                                       ? Qt::StrongFocus
                                       : Qt::ClickFocus);
    });
}

void ChannelEditorDialog::BuildControls() {
    // A label, and the control it names for screen readers.
    auto label = [](const char* text, QWidget* parent, QWidget* control = nullptr) {
        auto* widget = new QLabel(QString::fromLatin1(text), parent);
        widget->setBuddy(control);
        return widget;
    };
    auto radio = [](const char* name, const char* caption, QWidget* parent) {
        return Named(new QRadioButton(parent), name, caption);
    };
    // A field's tool tip, as its row states it for the channel's model.
    auto hint = [this](F field) {
        // Tips are read once, for the model the logic holds while the controls are built.
        return Latin1Text(kvr::FieldHint(kvr::ChannelFieldRow(field), logic_.Model()));
    };
    // Never shown; kept so the dialog holds every control it is known by.
    auto unused = [](QWidget* widget) {
        widget->setVisible(false);
        return widget;
    };

    // The buttons sit under the left column, which is the shorter one.
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // With stretch factors 0 and 1, the right column takes any width the window gains.
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    QGroupBox* nameGroup = Group(this, "NameGroupBox", QStringLiteral("Name"));
    auto* names = new QGridLayout(nameGroup);
    EditorLineEdit* name = Edit(F::Name, "NameEdit", nameGroup);
    name->SetMinimumWidthFor(QString::fromLatin1(kLettersSample));
    names->addWidget(label("Channel Name:", nameGroup, name), 0, 0);
    names->addWidget(name, 0, 1);
    // Made with Named only and tied to no field: nothing writes it and ShowLogic never sets it.
    names->addWidget(unused(Named(new QCheckBox(nameGroup), "UseNameAsIDCheckBox",
                                  "Use the Name for the Broadcast ID")),
                     1, 0, 1, 2);
    left->addWidget(nameGroup);

    QGroupBox* receiver = Group(this, "ReceiverGroupBox", QStringLiteral("Receiver"));
    auto* rx = new QGridLayout(receiver);
    EditorLineEdit* rxFreq = Narrow(Edit(F::RxFreq, "RxFreqEdit", receiver), kFrequencySample);
    rx->addWidget(label("Freq (MHz):", receiver, rxFreq), 0, 0);
    rx->addWidget(rxFreq, 0, 1);
    rx->addWidget(label("Channel spacing:", receiver), 1, 0, 1, 2);
    auto* spacing = new QHBoxLayout;
    QRadioButton* khz125 = radio("KHz125RadioButton", "12.5 kHz", receiver);
    // Kept in a member because ShowLogic enables or disables it from Wide250Enabled on each
    // refresh.
    khz250_ = radio("KHz250RadioButton", "25.0 kHz", receiver);
    spacing->addWidget(khz125);
    spacing->addWidget(khz250_);
    RadioChoice(F::Spacing, {{khz125, W::Spacing125}, {khz250_, W::Spacing250}});
    rx->addLayout(spacing, 2, 0, 1, 2);
    QCheckBox* csq =
        Check(F::CsqRepeat, "CsqRepeatCheckBox", "CSQ Repeat", W::Yes, W::No, receiver);
    csq->setAccessibleDescription(QStringLiteral("Checking turns unit into CSQ Repeater."));
    rx->addWidget(csq, 3, 0, 1, 2);
    QGroupBox* cos = Group(receiver, "COSSettingsGroupBox", QStringLiteral("COS Settings"));
    auto* cosButtons = new QHBoxLayout(cos);
    QRadioButton* cosValid = radio("COSSettingsValidSignalButton", "Valid Signal", cos);
    QRadioButton* cosCarrier = radio("COSSettingsCarrierButton", "Carrier", cos);
    cosButtons->addWidget(cosValid);
    cosButtons->addWidget(cosCarrier);
    RadioChoice(F::CosMode, {{cosValid, W::CosValid}, {cosCarrier, W::CosCsq}});
    rx->addWidget(cos, 4, 0, 1, 2);
    auto* cosEnable = Named(new QCheckBox(receiver), "COSEnableCheckBox", "COS Enable");
    cosEnable->setAccessibleDescription(QStringLiteral("Checking enables COS Settings"));
    // Hidden and tied to no field, like the name check box.
    rx->addWidget(unused(cosEnable), 5, 0, 1, 2);
    left->addWidget(receiver);

    QGroupBox* remote = Group(this, "RemoteAccessGroupBox", QStringLiteral("Remote Access"));
    auto* remotes = new QHBoxLayout(remote);
    EditorLineEdit* remoteCode =
        Narrow(Edit(F::RemoteCode, "RemoteCodeEdit", remote), kNumberSample);
    remoteCode->setToolTip(hint(F::RemoteCode));
    remotes->addWidget(label("Remote access code:", remote, remoteCode));
    remotes->addWidget(remoteCode);
    remotes->addStretch();
    left->addWidget(remote);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    left->addLayout(buttons);

    QGroupBox* transmitter = Group(this, "TransmitterGroupBox", QStringLiteral("Transmitter"));
    auto* tx = new QGridLayout(transmitter);
    auto txRow = [tx, transmitter, label](int row, const char* text, QWidget* widget,
                                          const QString& tip) {
        widget->setToolTip(tip);
        tx->addWidget(label(text, transmitter, widget), row, 0);
        tx->addWidget(widget, row, 1, Qt::AlignLeft);
    };
    // Kept so FocusLeft can tell the transmit edit from the others.
    txFreq_ = Narrow(Edit(F::TxFreq, "TxFreqEdit", transmitter), kFrequencySample);
    txRow(0, "Freq (MHz):", txFreq_, hint(F::TxFreq));
    txRow(1,
          "Power setting:", Narrow(Edit(F::TxPower, "TxRFPowerEdit", transmitter), kNumberSample),
          hint(F::TxPower));
    QCheckBox* preEmphasis =
        Check(F::PreEmphasis, "PreEmphasisCheckBox", "PreEmphasis", W::On, W::Off, transmitter);
    preEmphasis->setToolTip(QStringLiteral("Checked = ON / Unchecked = OFF"));
    tx->addWidget(preEmphasis, 2, 0, 1, 2);
    txRow(3, "Tx Timeout (secs):",
          Narrow(Edit(F::TxTimeout, "TxTimeoutEdit", transmitter), kNumberSample),
          hint(F::TxTimeout));
    txRow(4, "Courtesy Tone Delay (ms):",
          Narrow(Edit(F::CourtesyDelay, "CourtesyToneDelayEdit", transmitter), kNumberSample),
          hint(F::CourtesyDelay));
    QLabel* fanLabel = label("Cooling Fan Operation:", transmitter);
    tx->addWidget(fanLabel, 5, 0, 1, 2);
    QGroupBox* fan = Group(transmitter, "FanGroupBox", QString());
    // The fan's group has no caption: the label above names it.
    fanLabel->setBuddy(fan);
    auto* fanButtons = new QHBoxLayout(fan);
    QRadioButton* fanTxOnly = radio("FanOpTxOnlyButton", "TX Only", fan);
    QRadioButton* fanContinuous = radio("FanOpContinuousButton", "Continuous", fan);
    fanButtons->addWidget(fanTxOnly);
    fanButtons->addWidget(fanContinuous);
    RadioChoice(F::FanMode, {{fanTxOnly, W::FanTxOnly}, {fanContinuous, W::FanCont}});
    tx->addWidget(fan, 6, 0, 1, 2);
    right->addWidget(transmitter);

    QGroupBox* broadcast =
        Group(this, "BroadcastGroupBox", QStringLiteral("Broadcast ID Settings"));
    auto* bc = new QGridLayout(broadcast);
    auto bcRow = [bc, broadcast, label](int row, const char* text, QWidget* widget,
                                        const QString& tip) {
        widget->setToolTip(tip);
        bc->addWidget(label(text, broadcast, widget), row, 0);
        bc->addWidget(widget, row, 1, Qt::AlignLeft);
    };
    bcRow(0, "Broadcast ID:",
          Narrow(Edit(F::BroadcastId, "BroadcastIDEdit", broadcast), kLettersSample),
          hint(F::BroadcastId));
    bcRow(1, "Broadcast interval (mins):",
          Narrow(Edit(F::BroadcastInterval, "IntervalEdit", broadcast), kNumberSample),
          hint(F::BroadcastInterval));
    EditorLineEdit* morseRate =
        Narrow(Edit(F::MorseRate, "MorseRateEdit", broadcast), kNumberSample);
    morseRate->setToolTip(hint(F::MorseRate));
    bc->addWidget(label("Morse code Tx rate:", broadcast, morseRate), 2, 0);
    auto* morse = new QHBoxLayout;
    morse->addWidget(morseRate);
    morse->addWidget(label("WPM", broadcast));
    bc->addLayout(morse, 2, 1);
    QCheckBox* activity =
        Check(F::BroadcastMode, "BroadcastActivityCheckBox", "Broadcast Activity Independent",
              W::BcAlways, W::BcActive, broadcast);
    activity->setToolTip(
        QStringLiteral("Check if Broadcast ID sent independent of channel activity."));
    bc->addWidget(activity, 3, 0, 1, 2);
    right->addWidget(broadcast);
    right->addStretch();

    QGroupBox* base = Group(this, "BaseStationGroupBox", QStringLiteral("Base Station Settings"));
    auto* bases = new QGridLayout(base);
    // These base-station controls are made with Named only, so no field reads or writes them, and
    // their group is hidden at the end.
    bases->addWidget(Named(new QCheckBox(base), "BusyLockoutCheckBox", "Busy Lockout"), 0, 0);
    bases->addWidget(Named(new QCheckBox(base), "BusyQueuingCheckBox", "Busy Queuing"), 0, 1);
    bases->addWidget(Named(new QCheckBox(base), "MarkedIdleCheckBox", "Marked Idle"), 1, 0);
    bases->addWidget(Named(new QCheckBox(base), "CarrierUnmuteCheckBox", "Carrier Unmute"), 1, 1);
    auto* busyTimeout = Named(new EditorLineEdit(base), "BusyTimeoutEdit");
    bases->addWidget(label("Busy Queue Timeout (ms):", base, busyTimeout), 2, 0);
    bases->addWidget(busyTimeout, 2, 1);
    auto* holdTime = Named(new EditorLineEdit(base), "HoldTimeEdit");
    bases->addWidget(label("System Hold Time (ms):", base, holdTime), 3, 0);
    bases->addWidget(holdTime, 3, 1);
    unused(base);

    // The stretch pushes OK and Cancel to the right end of the row that sits at the bottom of the
    // left column.
    buttons->addStretch();
    AddOKAndCancel(*buttons);
}

void ChannelEditorDialog::ShowLogic() {
    for (const auto& [field, edit] : edits_) {
        const QString text = Latin1Text(logic_.Field(field));
        // An edit is rewritten only when its text differs, so one that already matches the logic
        // is left untouched.
        if (text != edit->text()) edit->ShowText(text);
    }
    for (const Choice& choice : choices_) {
        const std::string& word = logic_.Field(choice.field);
        for (const auto& [button, buttonWord] : choice.buttons) {
            // word is a std::string, so == compares contents, not pointers. setChecked is called
            // only when the state must change, so toggled fires only for real changes.
            const bool checked = word == buttonWord;
            if (button->isChecked() != checked) button->setChecked(checked);
        }
    }
    khz250_->setEnabled(logic_.Wide250Enabled());
}

QString ChannelEditorDialog::WindowCaption() const {
    return Latin1Text(logic_.Caption());
}

void ChannelEditorDialog::showEvent(QShowEvent* event) {
    EditorForm::showEvent(event);
    // The logic's Opened runs once, on the first show the program asks for. A spontaneous show,
    // such as the window system restoring the window, does nothing more.
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    logic_.Opened();
    refreshFromLogic();
}

void ChannelEditorDialog::FocusLeft(QWidget* from, bool byKey) {
    // Only the transmit frequency edit has an exit rule. Leaving by Enter or Tab is told apart
    // from leaving by a click elsewhere.
    if (from != txFreq_) return;
    logic_.LeaveTransmitFrequency(byKey ? kvr::TransmitLeave::ByEnterOrTab
                                        : kvr::TransmitLeave::Elsewhere);
    refreshFromLogic();
}
