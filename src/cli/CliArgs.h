#pragma once
// The option parsing shared by the kvrtool verbs: flags, options with a value,
// positional arguments, "--help" and "--" (the end of the options).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/Verbs.h"

namespace kvr::cli {

struct OptionSpec {
    std::vector<std::string> names;  // e.g. {"-o", "--output"}; the first is the key
    bool takesValue = false;
};

struct ParsedArgs {
    bool help = false;
    std::set<std::string> flags;                // keys of the flags given
    std::map<std::string, std::string> values;  // keys of the options given, with their values
    std::vector<std::string> positionals;

    bool Has(const std::string& key) const {
        return flags.count(key) != 0 || values.count(key) != 0;
    }
    std::optional<std::string> Value(const std::string& key) const;
};

// Parses `args` against `options`. An unknown option, a missing value or an
// option given twice yields nothing and one line in `error`. "--help" and "-h"
// set `help`; "--option=value" is accepted for long options; after "--" every
// argument is positional, so file names may start with "-".
std::optional<ParsedArgs> ParseArgs(const Args& args, const std::vector<OptionSpec>& options,
                                    std::string& error);

// The link's and the simulator's time scale, which tests set in the environment
// variable KVR_TEST_TIME_SCALE to shorten the protocol's waits: 1 when it is
// not set or empty; nothing and the reason in `error` when it is not a number above 0
// and at most 1. Not an option, so that no help text, completion or habit
// leads a user to it.
std::optional<double> TestTimeScale(std::string& error);

// The line that says a time scale below 1 is in force, or "".
std::string TestTimeScaleNotice(double scale);

}  // namespace kvr::cli
