#pragma once
// The one argument parser of every command: options first or between the
// positional arguments, "--" ends the options (what follows is positional
// even when it starts with "-"), a lone "-" is positional.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ks::cli {

struct Option_Spec {
    std::string_view name;     // with its dashes: "--all"
    bool takes_value = false;  // the next argument is its value
};

struct Arguments {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;  // name, value ("" for a flag)

    bool Has(std::string_view name) const;
    // The value of the first such option, or "".
    std::string Value(std::string_view name) const;
};

// The arguments, or nothing after an unknown option (or one lacking its
// value) was reported as "keystrel-cli COMMAND: ..." on standard error.
std::optional<Arguments> Parse_Arguments(std::string_view command, const std::vector<std::string>& args,
                                         std::initializer_list<Option_Spec> options = {});

}  // namespace ks::cli
