#include "redfishtarget.h"

#include "kestro/rest/restclient.h"
#include "kestro/results/kestroresult.h"

#include <boost/json/parse.hpp>

#include <curl/curl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

namespace results = kestro::results;
using namespace kestro::repository;

struct CaseName {
    const char* name;
    RInventoryCase inventoryCase;
};

const CaseName kRedfishCases[] = {
    {"cfc_oob", CaseCfcOob},
    {"cfc_windows", CaseCfcWindows},
    {"cfc_rhel", CaseCfcRhel},
    {"cfc_sles", CaseCfcSles},
};

const char* const kPasswordVariable = "KESTRO_PASSWORD";
const char* const kServiceRoot = "/redfish/v1";
const int kProbeTimeoutSeconds = 60;
const int kCurlPeerCertificate = 60;  // CURLE_PEER_FAILED_VERIFICATION
const int kCurlCaCertificate = 77;    // CURLE_SSL_CACERT_BADFILE

// One part of a parsed address, decoded; empty when it is not there.
std::string PartOf(CURLU* handle, CURLUPart part)
{
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, CURLU_URLDECODE) != CURLUE_OK || text == nullptr) return std::string();
    const std::string value = text;
    curl_free(text);
    return value;
}

// Reads one line from the terminal with echo off, so the password is never shown.
bool PromptPassword(const std::string& user, std::string& password)
{
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (tty == nullptr) return false;
    const int fd = fileno(tty);
    termios old;
    const bool canHide = tcgetattr(fd, &old) == 0;
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    if (canHide) tcsetattr(fd, TCSAFLUSH, &quiet);
    std::fprintf(tty, "Password for %s: ", user.c_str());
    std::fflush(tty);
    char line[512];
    const bool read = std::fgets(line, sizeof(line), tty) != nullptr;
    if (canHide) tcsetattr(fd, TCSAFLUSH, &old);
    std::fprintf(tty, "\n");
    std::fclose(tty);
    if (!read) return false;
    password = line;
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
    return true;
}

bool StatesRedfishVersion(const std::string& body)
{
    boost::system::error_code error;
    const boost::json::value root = boost::json::parse(body, error);
    if (error || !root.is_object()) return false;
    const boost::json::value* version = root.get_object().if_contains("RedfishVersion");
    return version != nullptr && version->is_string();
}

}  // namespace

bool RedfishTarget::ParseUrl(const std::string& url, XModule::ConnectionInfo& connection, std::string& problem)
{
    CURLU* handle = curl_url();
    if (handle == nullptr) {
        problem = "no memory to parse the address";
        return false;
    }
    const CURLUcode parsed = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0);
    const std::string scheme = parsed == CURLUE_OK ? PartOf(handle, CURLUPART_SCHEME) : std::string();
    std::string host = PartOf(handle, CURLUPART_HOST);
    connection.user = PartOf(handle, CURLUPART_USER);
    connection.password = PartOf(handle, CURLUPART_PASSWORD);
    const std::string port = PartOf(handle, CURLUPART_PORT);
    curl_url_cleanup(handle);
    if (parsed != CURLUE_OK || host.empty()) {
        problem = "the Redfish address is not of the form https://user:password@host[:port]";
        return false;
    }
    if (scheme != "https" && scheme != "http") {
        problem = "the Redfish address must begin with https:// or http://";
        return false;
    }
    if (connection.user.empty()) {
        problem = "the Redfish address names no user (https://user@host)";
        return false;
    }
    connection.scheme = scheme == "https" ? XModule::XModuleConnection::SchemeHttps
                                          : XModule::XModuleConnection::SchemeHttp;
    connection.isIPv6 = host.size() > 2 && host.front() == '[' && host.back() == ']';
    if (connection.isIPv6) host = host.substr(1, host.size() - 2);
    connection.host = host;
    connection.port = port.empty() ? 0 : std::atoi(port.c_str());
    return true;
}

bool RedfishTarget::CaseByName(const std::string& name, RInventoryCase& c)
{
    for (const CaseName& entry : kRedfishCases) {
        if (name != entry.name) continue;
        c = entry.inventoryCase;
        return true;
    }
    return false;
}

bool RedfishTarget::CompletePassword(XModule::ConnectionInfo& connection)
{
    if (!connection.password.empty()) return true;
    if (const char* fromEnvironment = std::getenv(kPasswordVariable)) {
        connection.password = fromEnvironment;
        return true;
    }
    return PromptPassword(connection.user, connection.password);
}

std::string RedfishTarget::BaseUrl(const XModule::ConnectionInfo& connection)
{
    std::ostringstream base;
    base << (connection.scheme == XModule::XModuleConnection::SchemeHttp ? "http" : "https") << "://";
    if (connection.isIPv6)
        base << "[" << connection.host << "]";
    else
        base << connection.host;
    if (connection.port != 0) base << ":" << connection.port;
    return base.str();
}

std::uint32_t RedfishTarget::Probe(const XModule::ConnectionInfo& connection, const std::string& caFile)
{
    Rest::RestClient client;
    client.SetCredentials(connection.user, connection.password);
    client.SetTimeout(kProbeTimeoutSeconds);
    if (caFile.empty()) {
        client.SetInsecure(true);
    } else {
        client.SetInsecure(false);
        client.SetCaFile(caFile);
    }
    const Rest::RestResult result = client.Get(BaseUrl(connection) + kServiceRoot);
    if (result.curlCode == kCurlPeerCertificate || result.curlCode == kCurlCaCertificate)
        return results::RESULT_CERTIFICATE_VERIFY_FAILED;
    if (result.curlCode != 0) return results::RESULT_CONNECTION_FAILED;
    if (result.httpCode == 401) return results::RESULT_AUTHENTICATION_FAILED;
    if (result.httpCode != 200 || !StatesRedfishVersion(result.body)) return results::RESULT_NO_REST_SERVICE;
    return 0;
}
