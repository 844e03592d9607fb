#pragma once

#include "devserver/Wire.h"

#include <chrono>
#include <string>

namespace pallowin::devserver {

// One request as the game logic sees it.
struct ApiCall {
  std::string method;
  std::string path;  // normalised: no leading "/", no query
  // The JSON body when there is one; otherwise an object of the query or form fields (values as text).
  wire::Json input = wire::Json::object();
  std::chrono::system_clock::time_point now;
  std::string baseUrl;  // "http://host:port/"
};

}  // namespace pallowin::devserver
