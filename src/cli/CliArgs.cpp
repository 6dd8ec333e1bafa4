#include "cli/CliArgs.h"

namespace kvr::cli {

namespace {

const OptionSpec* FindOption(const std::vector<OptionSpec>& options, const std::string& name) {
    for (const OptionSpec& option : options)
        for (const std::string& candidate : option.names)
            if (candidate == name) return &option;
    return nullptr;
}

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
        if (optionsEnded || !LooksLikeOption(arg)) {
            parsed.positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        const std::size_t equals = arg.find('=');
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
        }
        const OptionSpec* option = FindOption(options, name);
        if (option == nullptr) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        const std::string& key = option->names.front();
        if (parsed.Has(key)) {
            error = "option '" + name + "' is given more than once";
            return std::nullopt;
        }
        if (!option->takesValue) {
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
            inlineValue = args[++i];
        }
        parsed.values[key] = *inlineValue;
    }
    return parsed;
}

}  // namespace kvr::cli
