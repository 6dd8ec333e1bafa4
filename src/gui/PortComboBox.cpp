/*
 * Runs the editable serial-device box. devices_ holds the last list from the lister, Fill rebuilds
 * the entries from it, and Choose applies a kvr::DeviceChoice either as a list row or as typed
 * text. chosenByOperator_ decides what a refresh does: until the operator activates an entry or
 * types, the choice is worked out again from the devices and the remembered identity. After that,
 * the operator's text, cursor and selection are put back.
 */
#include "gui/PortComboBox.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSignalBlocker>

#include "qtadapters/SerialDevices.h"

namespace {

// std::string texts are read as UTF-8, which is how QString::fromStdString takes them.
QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

bool PathExists(const std::string& path) {
    return QFileInfo::exists(FromUtf8(path));
}

// Typed text maps to a listed entry only when it equals that entry's text exactly, case included.
constexpr Qt::MatchFlags kSameText = Qt::MatchExactly | Qt::MatchCaseSensitive;

}  // namespace

PortComboBox::PortComboBox(DeviceLister lister, QWidget* parent)
    : QComboBox(parent), lister_(std::move(lister)) {
    // An empty lister falls back to the computer's own devices, so lister_ can be called from here
    // on.
    if (!lister_) lister_ = kvr::FindSerialDevices;
    setEditable(true);
    // Typed text names a device; it is not added to the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Completing "ttyUSB1" to the entry "ttyUSB10 — ..." would open another
    // device than the one typed.
    setCompleter(nullptr);
    // Long descriptions must not widen the window; the list opens wide enough.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    lineEdit()->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));

    // activated and textEdited come only from the operator's actions, not from setCurrentIndex or
    // setEditText, so choices the code makes leave the flag false.
    connect(this, &QComboBox::activated, this, [this] { chosenByOperator_ = true; });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { chosenByOperator_ = true; });
    refreshTimer_.setInterval(kRefreshMilliseconds);
    connect(&refreshTimer_, &QTimer::timeout, this, &PortComboBox::RefreshDevices);

    devices_ = lister_();
    Fill();
    Choose(DefaultChoice());
}

std::string PortComboBox::CurrentDevice() const {
    // An entry's text is only what is shown; its device path is the item data Fill stored.
    const int listed = findText(currentText(), kSameText);
    if (listed >= 0) return itemData(listed).toString().toStdString();
    // Text that matches no entry is turned into a path by DevicePathFromEntry.
    return kvr::DevicePathFromEntry(currentText().toStdString());
}

void PortComboBox::Remember(QSettings& settings) const {
    const std::string device = CurrentDevice();
    if (device.empty())
        settings.remove(QString::fromLatin1(kSettingsKey));
    else
        settings.setValue(QString::fromLatin1(kSettingsKey),
                          FromUtf8(kvr::IdentityForPath(devices_, device)));
}

void PortComboBox::Restore(const QSettings& settings) {
    remembered_ = settings.value(QString::fromLatin1(kSettingsKey)).toString().toStdString();
    // The operator flag is cleared, so later refreshes follow the default choice again.
    chosenByOperator_ = false;
    Choose(DefaultChoice());
}

void PortComboBox::RefreshDevices() {
    // The open list is left alone while the operator looks at it.
    if (view()->isVisible()) return;
    std::vector<kvr::SerialDevice> found = lister_();
    // When the list is unchanged the box is not touched, so a refresh once a second changes
    // nothing the operator sees.
    if (found == devices_) return;
    devices_ = std::move(found);

    // Text, cursor and selection are saved before Fill, which rebuilds the items and so changes
    // the current entry and its text.
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    // selectedText().size() is a qsizetype, and setSelection takes an int.
    const auto selectionLength = static_cast<int>(edit->selectedText().size());
    // Nothing the operator did changes here, so the window hears nothing.
    const QSignalBlocker quiet(this);
    Fill();
    if (!chosenByOperator_) {
        Choose(DefaultChoice());
        return;
    }
    // An entry that is still listed is picked again by its text. Text whose device went away gets
    // -1 and is put back as typed text.
    const int listed = findText(text, kSameText);
    setCurrentIndex(listed);
    if (listed < 0) setEditText(text);
    // selectionStart is -1 when nothing is selected; in that case only the cursor position is
    // restored.
    if (selectionStart >= 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
}

void PortComboBox::showEvent(QShowEvent* event) {
    QComboBox::showEvent(event);
    // The list is refreshed right away when the box is shown, not at the first timer tick a second
    // later.
    RefreshDevices();
    refreshTimer_.start();
}

void PortComboBox::hideEvent(QHideEvent* event) {
    // The timer stops while the box is hidden, so no device scans run then.
    refreshTimer_.stop();
    QComboBox::hideEvent(event);
}

void PortComboBox::Fill() {
    clear();
    for (const kvr::SerialDevice& device : devices_) {
        // Each item shows DeviceEntryText and carries the device's location as data, which
        // CurrentDevice returns.
        addItem(FromUtf8(kvr::DeviceEntryText(device)), FromUtf8(device.location));
        std::string where = device.location;
        if (!device.stableLink.empty()) where += "\n" + device.stableLink;
        // The tooltip shows the location, and the stable link on a second line when the device has
        // one.
        setItemData(count() - 1, FromUtf8(where), Qt::ToolTipRole);
    }
    // Only the popup list is widened to the longest entry; the closed box keeps its minimum
    // length. With no items the minimum goes back to 0.
    view()->setMinimumWidth(count() > 0 ? view()->sizeHintForColumn(0) : 0);
}

void PortComboBox::Choose(const kvr::DeviceChoice& choice) {
    setCurrentIndex(choice.index);
    // A negative index means no entry fits, so the typed path is shown as edit text.
    if (choice.index < 0) setEditText(FromUtf8(choice.typed));
}

kvr::DeviceChoice PortComboBox::DefaultChoice() const {
    // ChooseDevice is given the devices present, the remembered identity and a way to test whether
    // a path exists.
    return kvr::ChooseDevice(devices_, remembered_, PathExists);
}
