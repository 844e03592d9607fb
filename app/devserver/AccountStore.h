#pragma once

#include "devserver/Wire.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pallowin::devserver {

// Username and password accounts of the one player. Passwords are kept as salted PBKDF2 digests only.
// Not thread-safe: the server guards it.
class AccountStore {
 public:
  // False when the username is taken.
  bool Register(const std::string& username, const std::string& password);
  bool Verify(const std::string& username, const std::string& password) const;
  // The same with the password hashed beforehand, outside any lock (see Hash). Verify falls back to hashing when
  // the account's salt is not the one hashed with (it was registered again meanwhile).
  bool RegisterHashed(const std::string& username, const std::string& salt, int iterations, const std::string& digest);
  bool VerifyHashed(const std::string& username, const std::string& salt, const std::string& digest) const;
  // The salt and work factor to hash a sign-in's password with: the account's, or a new random salt for an
  // unknown name (so an unknown name costs the same time as a known one).
  std::pair<std::string, int> SaltFor(const std::string& username) const;
  static std::string Hash(const std::string& password, const std::string& salt, int iterations);
  bool Exists(const std::string& username) const;
  bool Empty() const { return accounts_.empty(); }
  void Clear() { accounts_.clear(); }
  void RemoveIf(const std::function<bool(const std::string& username)>& removes) {
    std::erase_if(accounts_, [&](const Account& a) { return removes(a.username); });
  }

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
