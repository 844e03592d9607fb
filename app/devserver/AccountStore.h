#pragma once

#include "devserver/Wire.h"

#include <string>
#include <vector>

namespace pallowin::devserver {

// Username and password accounts of the one player. Passwords are kept as salted PBKDF2 digests only.
// Not thread-safe: the server guards it.
class AccountStore {
 public:
  // False when the username is taken.
  bool Register(const std::string& username, const std::string& password);
  bool Verify(const std::string& username, const std::string& password) const;
  bool Exists(const std::string& username) const;
  bool Empty() const { return accounts_.empty(); }
  void Clear() { accounts_.clear(); }

  wire::Json ToJson() const;
  void FromJson(const wire::Json& doc);  // throws DevServerError on a bad document

 private:
  struct Account {
    std::string username;
    std::string salt;
    std::string digest;
    int iterations = 0;
  };
  std::vector<Account> accounts_;
};

}  // namespace pallowin::devserver
