/*
 * Splits a verb's arguments into flags, valued options and positionals, checking them against a
 * table of OptionSpec; it also reads the test time scale from the environment. ParseArgs walks the
 * arguments once and looks up each option name with FindOption. It stores every option under its
 * spec's first name, so "-o" and "--output" fill the same entry and count as one option for the
 * duplicate check. TestTimeScale and TestTimeScaleNotice use the same variable name, so the error
 * and the notice always name the variable that was read.
 */
#include "cli/CliArgs.h"

#include <cstdlib>
#include <locale>
#include <sstream>

#include "link/transfer/TimeScale.h"

namespace kvr::cli {

namespace {

// A linear search over every spec and each of its names. The first spec that holds `name` wins,
// and nullptr means the option is unknown.
const OptionSpec* FindOption(const std::vector<OptionSpec>& options, const std::string& name) {
    for (const OptionSpec& option : options)
        for (const std::string& candidate : option.names)
            if (candidate == name) return &option;
    return nullptr;
}

const char* const kTimeScaleVariable = "KVR_TEST_TIME_SCALE";

// A lone "-" is not an option, so it stays a positional, as the "-" that stands for standard
// output does.
bool LooksLikeOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-';
}

}  // namespace

std::optional<std::string> ParsedArgs::Value(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

std::optional<ParsedArgs> ParseArgs(const Args& args, const std::vector<OptionSpec>& options,
                                    std::string& error) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--", every argument is a positional, even "-x" or "--help".
        if (optionsEnded || !LooksLikeOption(arg)) {
            parsed.positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help is only noted, and parsing goes on, so a later unknown option still fails the whole
        // parse.
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        const std::size_t equals = arg.find('=');
        // Only long options split at "=": "--output=a.txt" gives the name "--output" and the value
        // "a.txt". "-o=a.txt" is looked up whole and fails as unknown.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionSpec* option = FindOption(options, name);
        if (option == nullptr) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        // Keyed by the first name, so "-o x --output y" is caught as given twice.
        const std::string& key = option->names.front();
        if (parsed.Has(key)) {
            error = "option '" + name + "' is given more than once";
            return std::nullopt;
        }
        if (!option->takesValue) {
            // An empty inline value still counts as a value, so "--csv=" fails here.
            if (inlineValue) {
                error = "option '" + name + "' takes no value";
                return std::nullopt;
            }
            parsed.flags.insert(key);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 == args.size()) {
                error = "option '" + name + "' needs a value";
                return std::nullopt;
            }
            // The next argument is taken as the value even when it starts with "-", so "-o -"
            // names standard output.
            inlineValue = args[++i];
        }
        parsed.values[key] = *inlineValue;
    }
    return parsed;
}

std::optional<double> TestTimeScale(std::string& error) {
    const char* text = std::getenv(kTimeScaleVariable);
    // Unset or empty means no scaling.
    if (text == nullptr || *text == '\0') return 1.0;
    const std::optional<double> scale = ParseTimeScale(text);
    if (!scale)
        error = std::string(kTimeScaleVariable) + " is '" + text +
                "'; it must be a number above 0 and at most 1, or not set";
    return scale;
}

std::string TestTimeScaleNotice(double scale) {
    // An exact comparison: only a scale of exactly 1 gives no notice.
    if (scale == 1.0) return "";
    std::ostringstream text;
    // The classic locale keeps the decimal point a '.' whatever the user's locale, so 0.25 prints
    // as "0.25".
    text.imbue(std::locale::classic());
    text << "protocol times scaled by " << scale << " for testing (" << kTimeScaleVariable << ")";
    return text.str();
}

}  // namespace kvr::cli
