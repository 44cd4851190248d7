#include "xmodule/linux/environmentvariables.h"

#include "kestro/xmodule/log.h"
#include "xmodule/linux/hostsources.h"
#include "xmodule/linux/valueformat.h"

#include <boost/algorithm/string/case_conv.hpp>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cctype>
#include <map>

extern char** environ;

namespace XModule {
namespace Linux {

namespace {

const char kEnvironmentFile[] = "/etc/environment";
const char kHidden[] = "(hidden)";

typedef std::map<std::string, std::string> Variables;

// Words that mark a secret wherever they stand in a name (PGPASSWORD, GITHUB_TOKEN, KESTRO_PASSWORD).
const char* const kSecretWords[] = {"PASSWORD", "PASSWD", "PASSPHRASE", "SECRET", "TOKEN", "CREDENTIAL", "PRIVATE"};

bool IsVariableName(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Parts of a name between underscores: API_KEY, SSH_KEYS and APIKEY hold a key, KEYMAP does not;
// DB_PASS and MYSQL_PWD hold a password, while PWD alone is the working folder.
bool HasSecretPart(const std::string& upperName)
{
    std::vector<std::string> parts;
    boost::algorithm::split(parts, upperName, boost::algorithm::is_any_of("_"));
    for (const std::string& part : parts) {
        if (boost::algorithm::ends_with(part, "KEY") || boost::algorithm::ends_with(part, "KEYS") || part == "PASS")
            return true;
        if (part == "PWD" && parts.size() > 1) return true;
    }
    return false;
}

// "scheme://user:password@host...": an address whose authority holds a colon before an "@".
bool HasAddressPassword(const std::string& value)
{
    for (std::size_t scheme = value.find("://"); scheme != std::string::npos; scheme = value.find("://", scheme + 3)) {
        const std::size_t begin = scheme + 3;
        const std::string authority = value.substr(begin, value.find_first_of("/?# \t", begin) - begin);
        const std::size_t at = authority.rfind('@');
        if (at != std::string::npos && authority.find(':') < at) return true;
    }
    return false;
}

std::string Unquote(const std::string& value)
{
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

// "NAME=value" into `variables`; false for a line without a valid name and "=".
bool ParseAssignment(std::string line, Variables& variables)
{
    boost::algorithm::trim(line);
    if (boost::algorithm::starts_with(line, "export ")) line = boost::algorithm::trim_left_copy(line.substr(7));
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || !IsVariableName(line.substr(0, equals))) return false;
    variables[line.substr(0, equals)] = Unquote(line.substr(equals + 1));
    return true;
}

std::vector<protocol::EnvironmentVariableInfo> ListVariables(const Variables& variables)
{
    std::vector<protocol::EnvironmentVariableInfo> list;
    for (const Variables::value_type& variable : variables) {
        protocol::EnvironmentVariableInfo info;
        info.Name = variable.first;
        info.Value = variable.second;
        list.push_back(info);
    }
    return list;
}

void HideSecrets(std::vector<protocol::EnvironmentVariableInfo>& list)
{
    for (protocol::EnvironmentVariableInfo& info : list)
        if (IsSecretVariable(info.Name, info.Value)) info.Value = kHidden;
}

Variables ReadOwnEnvironment()
{
    Variables variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos && equals > 0) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    return variables;
}

}  // namespace

std::vector<protocol::EnvironmentVariableInfo> ParseEnvironmentFile(const std::string& text)
{
    Variables variables;
    std::vector<std::string> lines;
    boost::algorithm::split(lines, text, boost::algorithm::is_any_of("\n"));
    for (const std::string& line : lines) {
        const std::string trimmed = TrimText(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (!ParseAssignment(line, variables))
            XLOG(XModule::LOG_WARN) << "[repo] environment line not understood: " << trimmed.substr(0, 80);
    }
    return ListVariables(variables);
}

bool IsSecretVariable(const std::string& name, const std::string& value)
{
    const std::string upper = boost::algorithm::to_upper_copy(name);
    for (const char* word : kSecretWords)
        if (upper.find(word) != std::string::npos) return true;
    return HasSecretPart(upper) || HasAddressPassword(value);
}

void CollectEnvironment(std::vector<protocol::EnvironmentVariableInfo>& system,
                        std::vector<protocol::EnvironmentVariableInfo>& user)
{
    std::string text;
    if (ReadOptionalSource(kEnvironmentFile, text)) system = ParseEnvironmentFile(text);
    HideSecrets(system);
    user = ListVariables(ReadOwnEnvironment());
    HideSecrets(user);
}

}  // namespace Linux
}  // namespace XModule
