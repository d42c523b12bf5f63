/*
 * Has and Value scan the options in command-line order, so with a repeated option Value returns
 * the first value. Parse_Arguments walks the arguments once and sorts each into positional or
 * options by the given specs. It takes a value from the following argument.
 */
#include "cli/arguments.h"

#include "cli/commands.h"

namespace ks::cli {

bool Arguments::Has(std::string_view name) const {
    for (const auto& [n, v] : options)
        if (n == name) return true;
    return false;
}

std::string Arguments::Value(std::string_view name) const {
    for (const auto& [n, v] : options)
        if (n == name) return v;
    return {};
}

std::optional<Arguments> Parse_Arguments(std::string_view command, const std::vector<std::string>& args,
                                         std::initializer_list<Option_Spec> options) {
    Arguments a;
    bool options_done = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        // An empty string or a lone "-" is shorter than 2 and stays positional; after "--" every
        // argument is positional.
        if (options_done || s.size() < 2 || s[0] != '-') {
            a.positional.push_back(s);
            continue;
        }
        if (s == "--") {
            options_done = true;
            continue;
        }
        const Option_Spec* spec = nullptr;
        // Only an exact name matches, so "--timeout=500" is unknown; if two specs share a name,
        // the later one is used.
        for (const Option_Spec& o : options)
            if (s == o.name) spec = &o;
        const std::string see = " (see keystrel-cli " + std::string(command) + " --help)";
        if (!spec) {
            Print_Error(command, "unknown option \"" + Escape_Line(s) + "\"" + see);
            return std::nullopt;
        }
        if (!spec->takes_value) {
            a.options.emplace_back(s, "");
        } else if (i + 1 < args.size()) {
            // The next argument is taken as the value even when it starts with "-": "--timeout
            // --json" gives the value "--json".
            a.options.emplace_back(s, args[++i]);
        } else {
            Print_Error(command, "the option \"" + Escape_Line(s) + "\" needs a value" + see);
            return std::nullopt;
        }
    }
    return a;
}

}  // namespace ks::cli
