/*
 * Builds the diagnostics report as sections, each under an underlined heading. Each trace has its
 * block bytes hidden, then its outcome line has the user's names replaced. The whole text is
 * passed through HideFolders last, so folder paths are replaced in every section while names are
 * replaced only in outcomes.
 */
#include "link/diagnostics/DiagnosticsReport.h"

#include <sstream>

namespace kvr {

namespace {

void Heading(std::ostringstream& out, const std::string& title) {
    // The underline is as long as the title in bytes: "Settings" gets 8 dashes.
    out << '\n' << title << '\n' << std::string(title.size(), '-') << '\n';
}

// A trace kept before its outcome hid the user's names: the login is hidden
// now, in the outcome only (elsewhere it may be a word of the program's own).
// Its site cannot be known.
std::string WithOutcomeHidden(const std::string& trace, const PrivateTexts& hidden) {
    const std::string outcome = "\nOutcome: ";
    // The last "\nOutcome: " is taken, since Text appends the outcome at the very end. Everything
    // from there on goes through Hide.
    const std::size_t at = trace.rfind(outcome);
    if (at == std::string::npos) return trace;
    return trace.substr(0, at) + hidden.Hide(trace.substr(at));
}

}  // namespace

std::string FormatDiagnosticsReport(const DiagnosticFacts& facts) {
    std::ostringstream out;
    out << "KVR repeater programmer: diagnostics report\n";
    Heading(out, "Program");
    out << "Program: " << facts.program << '\n'
        << "Build: " << facts.build << '\n'
        << "Operating system: " << facts.system << '\n'
        << "Qt: " << facts.qt << '\n';

    Heading(out, "Serial devices");
    if (facts.devices.empty()) out << "No serial devices found.\n";
    for (const DiagnosticDevice& device : facts.devices) {
        out << device.entry << '\n' << "  names:";
        for (const std::string& name : device.names) out << ' ' << name;
        out << '\n';
        if (device.holders.empty()) out << "  held by no other program\n";
        for (const std::string& holder : device.holders) out << "  held by " << holder << '\n';
    }

    Heading(out, "Settings");
    if (facts.settings.empty()) out << "None kept.\n";
    for (const auto& [name, value] : facts.settings) out << name << " = " << value << '\n';

    Heading(out, "Last transfers");
    for (const std::string& warning : facts.tracesPassedOver) out << "Warning: " << warning << '\n';
    if (facts.traces.empty()) out << "No transfer traced yet.\n";
    for (const KeptTrace& trace : facts.traces) {
        const std::string text = WithOutcomeHidden(WithBlocksHidden(trace.text), facts.hidden);
        out << "\n[" << trace.name << "]\n" << text;
        // This keeps the next trace's "[name]" line from joining a trace that lacks a final
        // newline.
        if (!text.empty() && text.back() != '\n') out << '\n';
    }
    return facts.hidden.HideFolders(out.str());
}

}  // namespace kvr
