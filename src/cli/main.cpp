// kvrtool: the command-line face of the repeater programmer.

#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Utf8CommandLine.h"
#include "cli/Utf8Console.h"
#include "cli/Verbs.h"

namespace {

// One row of the verb table: the word typed after kvrtool, a line for the usage text, and the
// function that receives the arguments after the word.
struct Verb {
    const char* name;
    const char* summary;
    int (*run)(const kvr::cli::Args&);
};

// The order here is the order of the usage listing. Lookup takes the first name that matches.
const Verb kVerbs[] = {
    {"info", "show the model, password state and channels of a .rpt file", kvr::cli::RunInfo},
    {"export", "write the text or CSV listing of a .rpt file", kvr::cli::RunExport},
    {"convert", "decode and re-encode a .rpt file into its normalised form", kvr::cli::RunConvert},
    {"import", "apply a CSV listing to a .rpt file, through the editors' rules",
     kvr::cli::RunImport},
    {"diff", "show the fields that differ between two configurations", kvr::cli::RunDiff},
    {"read", "read the configuration out of a repeater into a .rpt file", kvr::cli::RunRead},
    {"program", "write a .rpt file into a repeater", kvr::cli::RunProgram},
    {"ports", "list the serial devices and the COM entry that stands for each", kvr::cli::RunPorts},
    {"history", "list the transfers with named sites, or write an entry's image",
     kvr::cli::RunHistory},
    {"diagnostics", "report the system, ports and last transfers, for a bug report",
     kvr::cli::RunDiagnostics},
    {"simulate", "run a simulated repeater on a new pseudo-terminal (Linux, macOS)",
     kvr::cli::RunSimulate},
};

void PrintUsage(std::ostream& out) {
    out << "usage: kvrtool <verb> [options]\n\n"
           "Programs KVR repeaters: converts and lists .rpt configuration files and\n"
           "reads or writes a repeater over a serial line at 19200 baud.\n\nverbs:\n";
    for (const Verb& verb : kVerbs) {
        out << "  " << verb.name;
        // Pads each name to 13 columns: "diagnostics" has 11 letters and gets 2 spaces. A name of
        // 13 or more letters gets no space.
        for (std::size_t i = std::strlen(verb.name); i < 13; ++i) out << ' ';
        out << verb.summary << '\n';
    }
    out << "\n'kvrtool <verb> --help' describes a verb.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Made first so that it is destroyed last, after all output has been written, and the
    // console's code page is then put back.
    const kvr::cli::Utf8Console console;
    // Taken before Qt sees argv; file names stay UTF-8 text from here on.
    const std::vector<std::string> arguments = kvr::cli::Utf8Arguments(argc, argv);
    // The link verbs run Qt's serial port and timers on this thread's event loop.
    QCoreApplication app(argc, argv);
    // The same settings and data folders (backups) as the desktop program.
    QCoreApplication::setApplicationName(QStringLiteral("kvrprog"));
    // Only the program name was given, so there is no verb.
    if (arguments.size() < 2) {
        PrintUsage(std::cerr);
        return kvr::cli::kExitUsage;
    }
    const std::string& verbName = arguments[1];
    if (verbName == "--help" || verbName == "-h" || verbName == "help") {
        PrintUsage(std::cout);
        return kvr::cli::kExitOk;
    }
    if (verbName == "--version") {
        // KVR_VERSION comes from the build. It is not defined in any of these files.
        std::cout << "kvrtool " << KVR_VERSION << '\n';
        return kvr::cli::kExitOk;
    }
    for (const Verb& verb : kVerbs) {
        if (verbName == verb.name)
            return verb.run(kvr::cli::Args(arguments.begin() + 2, arguments.end()));
    }
    std::cerr << "kvrtool: unknown verb '" << verbName << "'\n";
    PrintUsage(std::cerr);
    return kvr::cli::kExitUsage;
}
