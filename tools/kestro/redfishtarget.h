#ifndef KESTRO_TOOL_REDFISHTARGET_H
#define KESTRO_TOOL_REDFISHTARGET_H

#include "kestro/repository/rinventorycase.h"
#include "kestro/xmodule/connectioninfo.h"

#include <cstdint>
#include <string>

// A BMC named on the command line as https://user:password@host[:port]: its connection, the
// inventory case to run on it and the first look at its Redfish service.
class RedfishTarget {
public:
    // Fills `connection` from the address; false and the reason in `problem` when it is unusable.
    // The password may be left out of the address.
    static bool ParseUrl(const std::string& url, XModule::ConnectionInfo& connection, std::string& problem);
    // The Redfish cases by name; false for any other name.
    static bool CaseByName(const std::string& name, kestro::repository::RInventoryCase& c);
    // When the address held no password: KESTRO_PASSWORD, else a prompt on the terminal without
    // echo. False when there is neither.
    static bool CompletePassword(XModule::ConnectionInfo& connection);
    // Asks the service root once, checking the certificate against `caFile` when one is given.
    // 0, or the result code that tells why the BMC can't be inventoried.
    static std::uint32_t Probe(const XModule::ConnectionInfo& connection, const std::string& caFile);
    static std::string BaseUrl(const XModule::ConnectionInfo& connection);
};

#endif
