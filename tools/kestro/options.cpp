#include "options.h"

#include <boost/program_options.hpp>

#include <cstring>

namespace po = boost::program_options;

namespace {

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

const char* const kUrlOptions[] = {"--redfish", "--bmc"};

// The URL of `argument` when it is one of the URL options, with or without '='; null otherwise.
char* UrlOf(char* argument, char* next)
{
    for (const char* option : kUrlOptions) {
        const std::size_t length = std::strlen(option);
        if (std::strcmp(argument, option) == 0) return next;
        if (std::strncmp(argument, option, length) == 0 && argument[length] == '=') return argument + length + 1;
    }
    return nullptr;
}

// Run once the arguments are copied, whether they parsed or not, so the listing never shows it.
void HideRedfishPasswords(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (char* url = UrlOf(argv[i], i + 1 < argc ? argv[i + 1] : nullptr)) HidePassword(url);
}

po::options_description Described(Options& options)
{
    po::options_description described;
    described.add_options()
        ("output", po::value<std::string>(&options.output))
        ("group", po::value<std::string>(&options.group))
        ("redfish", po::value<std::string>(&options.redfishUrl))
        ("bmc", po::value<std::string>(&options.bmcUrl))
        ("case", po::value<std::string>(&options.caseName))
        ("ca-file", po::value<std::string>(&options.caFile))
        ("root", po::value<std::string>(&options.root))
        ("log-level", po::value<int>(&options.logLevel))
        ("words", po::value<std::vector<std::string> >());
    return described;
}

// "--help", "-h" and "--version" stand for the command, whatever else is given.
bool FindInfoRequest(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "--version")) {
            options.command = argv[i];
            return true;
        }
    return false;
}

std::string Problem(const po::error& error)
{
    const po::invalid_command_line_syntax* syntax = dynamic_cast<const po::invalid_command_line_syntax*>(&error);
    if (syntax && syntax->kind() == po::invalid_syntax::missing_parameter)
        return "'" + syntax->get_option_name() + "' needs a value";
    return std::string("unknown or incomplete argument: ") + error.what();
}

}  // namespace

bool ParseArguments(int argc, char** argv, Options& options, std::string& problem)
{
    if (FindInfoRequest(argc, argv, options)) return true;
    po::positional_options_description positional;
    positional.add("words", -1);
    po::variables_map values;
    try {
        po::store(po::command_line_parser(argc, argv).options(Described(options)).positional(positional).run(), values);
        po::notify(values);
    } catch (const po::error& error) {
        HideRedfishPasswords(argc, argv);
        problem = Problem(error);
        return false;
    }
    HideRedfishPasswords(argc, argv);
    if (!values.count("words")) return true;
    std::vector<std::string> words = values["words"].as<std::vector<std::string> >();
    options.command = words.front();
    options.files.assign(words.begin() + 1, words.end());
    return true;
}
