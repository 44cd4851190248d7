#include "redfishtarget.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

const char kPasswordVariable[] = "KESTRO_PASSWORD";
const char kBmcUserVariable[] = "KESTRO_BMC_USER";
const char kTerminal[] = "/dev/tty";

struct SchemeName {
    const char* name;
    int scheme;
};

const SchemeName kSchemes[] = {
    {"http", XModule::XModuleConnection::SchemeHttp},
    {"https", XModule::XModuleConnection::SchemeHttps},
};

bool FindScheme(const std::string& name, int& scheme)
{
    for (const SchemeName& known : kSchemes)
        if (name == known.name) {
            scheme = known.scheme;
            return true;
        }
    return false;
}

bool HasOnlyRootPath(const boost::urls::url_view& url)
{
    return (url.path().empty() || url.path() == "/") && !url.has_query() && !url.has_fragment();
}

// Reads one line from the terminal itself, so the password neither echoes nor lands in a pipe.
bool PromptPassword(const std::string& user, const std::string& host, std::string& password)
{
    FILE* terminal = std::fopen(kTerminal, "r+");
    if (!terminal) return false;
    const int fd = fileno(terminal);
    termios saved{};
    const bool canHide = tcgetattr(fd, &saved) == 0;
    if (canHide) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fd, TCSAFLUSH, &silent);
    }
    std::fprintf(terminal, "Password for %s@%s: ", user.c_str(), host.c_str());
    std::fflush(terminal);
    char line[512];
    const bool read = std::fgets(line, sizeof line, terminal) != nullptr;
    if (canHide) tcsetattr(fd, TCSAFLUSH, &saved);
    std::fputs("\n", terminal);
    std::fclose(terminal);
    if (!read) return false;
    password = line;
    if (!password.empty() && password.back() == '\n') password.pop_back();
    return true;
}

}  // namespace

bool ParseRedfishUrl(const std::string& text, XModule::ConnectionInfo& info, std::string& problem)
{
    const auto parsed = boost::urls::parse_absolute_uri(text);
    if (!parsed) {
        problem = "not an address: " + parsed.error().message();
        return false;
    }
    const boost::urls::url_view url = *parsed;
    if (!FindScheme(url.scheme(), info.scheme)) {
        problem = "the address must start with http:// or https://";
        return false;
    }
    if (url.host_address().empty() || !HasOnlyRootPath(url)) {
        problem = "the address names a host and nothing after it: scheme://user:password@host[:port]";
        return false;
    }
    info.host = url.host_address();
    info.isBmc = true;
    info.isIPv6 = url.host_type() == boost::urls::host_type::ipv6;
    info.port = url.has_port() ? url.port_number() : 0;
    info.user = url.user();
    info.password = url.password();
    if (info.user.empty()) {
        problem = "the address names no user: scheme://user@host";
        return false;
    }
    return true;
}

bool CompletePassword(XModule::ConnectionInfo& info, std::string& problem)
{
    if (!info.password.empty()) return true;
    if (const char* fromEnvironment = std::getenv(kPasswordVariable)) {
        info.password = fromEnvironment;
        return true;
    }
    if (PromptPassword(info.user, info.host, info.password)) return true;
    problem = std::string("no password: put it in the address, in $") + kPasswordVariable + " or type it at the prompt";
    return false;
}

void TakeCredentialsFromEnvironment(XModule::ConnectionInfo& info)
{
    if (const char* user = std::getenv(kBmcUserVariable)) info.user = user;
    if (const char* password = std::getenv(kPasswordVariable)) info.password = password;
}
