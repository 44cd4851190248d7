#include "options.h"

#include <cstdlib>
#include <cstring>

namespace {

struct ValueOption {
    const char* name;
    std::string Options::*field;
};

const ValueOption kValueOptions[] = {
    {"--output", &Options::output},     {"--group", &Options::group},     {"--redfish", &Options::redfishUrl},
    {"--case", &Options::caseName},     {"--ca-file", &Options::caFile},
};

const ValueOption* FindValueOption(const std::string& argument)
{
    for (const ValueOption& option : kValueOptions)
        if (argument == option.name) return &option;
    return nullptr;
}

// Overwrites the password of "scheme://user:password@host" in place with '*'.
void HidePassword(char* url)
{
    char* scheme = std::strstr(url, "://");
    if (!scheme) return;
    char* userInfo = scheme + 3;
    char* at = std::strchr(userInfo, '@');
    if (!at) return;
    char* colon = static_cast<char*>(std::memchr(userInfo, ':', at - userInfo));
    if (!colon) return;
    std::memset(colon + 1, '*', at - colon - 1);
}

}  // namespace

bool ParseArguments(int argc, char** argv, Options& options, std::string& problem)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (const ValueOption* option = FindValueOption(argument)) {
            if (!hasValue) {
                problem = "'" + argument + "' needs a value";
                return false;
            }
            options.*(option->field) = argv[++i];
            if (argument == "--redfish") HidePassword(argv[i]);
        } else if (argument == "--log-level" && hasValue) {
            options.logLevel = std::atoi(argv[++i]);
        } else if (argument == "--help" || argument == "-h" || argument == "--version") {
            options.command = argument;
            return true;
        } else if (argument.empty() || argument[0] != '-') {
            if (options.command.empty())
                options.command = argument;
            else
                options.files.push_back(argument);
        } else {
            problem = "unknown or incomplete argument '" + argument + "'";
            return false;
        }
    }
    return true;
}
