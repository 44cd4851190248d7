#ifndef KESTRO_TOOL_REDFISHTARGET_H
#define KESTRO_TOOL_REDFISHTARGET_H

#include "kestro/xmodule/connectioninfo.h"

#include <string>

// Reads a BMC named as scheme://user[:password]@host[:port] (http or https, an IPv6 host in
// brackets) into `info`; false with `problem` set when the text is no such address.
bool ParseRedfishUrl(const std::string& url, XModule::ConnectionInfo& info, std::string& problem);

// Fills a password the address left out: from $KESTRO_PASSWORD, else from a prompt on the
// terminal with echo off. False with `problem` set when neither gives one.
bool CompletePassword(XModule::ConnectionInfo& info, std::string& problem);

// Credentials for a BMC the tool found by itself: $KESTRO_BMC_USER and $KESTRO_PASSWORD, when set.
void TakeCredentialsFromEnvironment(XModule::ConnectionInfo& info);

#endif
