#include "qtadapters/DiagnosticFacts.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSysInfo>
#include <QtGlobal>
#include <optional>

#include "files/Utf8Path.h"
#include "link/serial/PortSettings.h"
#include "qtadapters/DataFolders.h"
#include "qtadapters/DeviceHolders.h"
#include "qtadapters/SerialDevices.h"

namespace kvr {

namespace {

std::string BuildText() {
    std::string build;
#if defined(__clang__)
    build = "Clang " __clang_version__;
#elif defined(__GNUC__)
    build = "GCC " __VERSION__;
#else
    build = "unknown compiler";
#endif
#ifdef NDEBUG
    build += ", release build";
#else
    build += ", debug build";
#endif
    return build;
}

std::string SystemText() {
    return (QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
            QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(", ") +
            QSysInfo::currentCpuArchitecture() + QLatin1Char(')'))
        .toStdString();
}

// A setting as the report shows it: remembered files are the user's own and
// only counted; window layouts are binary and only sized.
std::string ShownSetting(const QString& key, const QVariant& value) {
    if (key.contains(QStringLiteral("Recent"), Qt::CaseInsensitive)) {
        const QStringList files = value.toStringList();
        return "(" + std::to_string(files.size()) + " files, not shown)";
    }
    if (value.typeId() == QMetaType::QByteArray)
        return "(" + std::to_string(value.toByteArray().size()) + " bytes)";
    // Column widths and the like.
    if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

// The remembered COM port, where the programming window uses one: on Windows
// its COM list. Elsewhere the window lists the devices by name and remembers
// its choice among the settings.
std::optional<std::string> RememberedComPort() {
#ifdef _WIN32
    // Read as the window reads it: the user's file, else one beside the program.
    PortSettings port(DefaultSettingsFolder(), ".");
    return "COM" + std::to_string(port.Read() + 1);
#else
    return std::nullopt;
#endif
}

}  // namespace

DiagnosticFacts CollectDiagnosticFacts(const std::string& program) {
    DiagnosticFacts facts;
    facts.program = program;
    facts.build = BuildText();
    facts.system = SystemText();
    facts.qt = qVersion();

    for (const SerialDevice& device : FindSerialDevices()) {
        DiagnosticDevice shown;
        shown.entry = DeviceEntryText(device);
        shown.names = PortArguments(device);
        for (const DeviceHolder& holder : FindDeviceHolders(device.location))
            shown.holders.push_back("PID " + std::to_string(holder.pid) + " (" + holder.program +
                                    ")");
        facts.devices.push_back(std::move(shown));
    }

    facts.settings.emplace_back("Backups folder", Utf8FromPath(DefaultBackupFolder()));
    facts.settings.emplace_back("History folder", Utf8FromPath(DefaultHistoryFolder()));
    facts.settings.emplace_back("Traces folder", Utf8FromPath(DefaultTraceFolder()));
    if (const std::optional<std::string> port = RememberedComPort())
        facts.settings.emplace_back(std::string(PortSettings::kFileName) + " port", *port);
    // Where the windows keep their choices: under the program's own name, with
    // no organisation (both programs name themselves kvrprog).
    const QString name = QCoreApplication::applicationName();
    const QSettings settings(QSettings::UserScope, name, name);
    for (const QString& key : settings.allKeys())
        facts.settings.emplace_back(key.toStdString(), ShownSetting(key, settings.value(key)));

    KeptTraces kept = TraceFolder(DefaultTraceFolder()).Newest();
    facts.traces = std::move(kept.traces);
    facts.tracesPassedOver = std::move(kept.warnings);
    facts.hidden = UsersOwnTexts();
    return facts;
}

}  // namespace kvr
