// The online version check and the maker's web addresses.
#pragma once

#include "core/platform/Http_Client.h"

#include <stop_token>
#include <string>
#include <vector>

// "1.001" -> 1001; -1 for a text that holds no version.
int Conv_Version(const std::string& Ver_str);

std::string Version_Query_Url(const std::string& endpoint);
std::vector<std::string> Version_Query_Headers();

// Asks the endpoint; true only for a version newer than Program_Version.
// Reads no changing shared state, so a worker thread may run it; a request
// of `stop` ends it early with false.
bool Check_Version(Http_Client& http, const std::string& endpoint, std::stop_token stop = {});

// The maker's pages, built from the endpoint (scheme and host).
std::string Home_Page_Url(const std::string& endpoint);
std::string Download_Page_Url(const std::string& endpoint);

// The maker's web endpoint this program was built with (scheme and host).
std::string Default_Endpoint();
