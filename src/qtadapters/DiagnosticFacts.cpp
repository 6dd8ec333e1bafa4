#include "qtadapters/DiagnosticFacts.h"

#include <QSettings>
#include <QSysInfo>
#include <QtGlobal>

#include "image/Utf8Path.h"
#include "link/PortSettings.h"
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
    return value.toString().toStdString();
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
    PortSettings port(DefaultSettingsFolder());
    facts.settings.emplace_back(std::string(PortSettings::kFileName) + " port",
                                "COM" + std::to_string(port.Read() + 1));
    const QSettings settings;
    for (const QString& key : settings.allKeys())
        facts.settings.emplace_back(key.toStdString(), ShownSetting(key, settings.value(key)));

    facts.traces = TraceFolder(DefaultTraceFolder()).Newest();
    return facts;
}

}  // namespace kvr
