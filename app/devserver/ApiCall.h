#pragma once

#include "devserver/Wire.h"

#include <chrono>
#include <optional>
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
  // The account of the request's session ("" without one): its player is the one the request acts on.
  std::string account;
  // A sign-in or registration's password, hashed before the state lock was taken (hashing is slow on
  // purpose and must not hold up every other request). Empty when the request carried none.
  struct PasswordProof {
    std::string username;
    std::string salt;
    int iterations = 0;
    std::string digest;
  };
  std::optional<PasswordProof> password;
};

}  // namespace pallowin::devserver
