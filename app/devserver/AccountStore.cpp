/*
 * Holds the accounts in a vector that is searched from the front by exact, case-sensitive
 * username. There are two ways in: Register and Verify hash the password themselves, while
 * RegisterHashed and VerifyHashed take a digest the caller has already made with Hash, using the
 * salt and iteration count from SaltFor. ToJson and FromJson turn the whole list into JSON and
 * back.
 */
#include "devserver/AccountStore.h"

#include "devserver/Crypto.h"
#include "devserver/DevServer.h"

#include <algorithm>

namespace pallowin::devserver {
namespace {

// Used for new accounts. Each account stores its own count, so changing this leaves existing
// digests verifiable.
constexpr int kIterations = 20000;

}  // namespace

bool AccountStore::Exists(const std::string& username) const {
  return std::any_of(accounts_.begin(), accounts_.end(), [&](const Account& a) { return a.username == username; });
}

bool AccountStore::Register(const std::string& username, const std::string& password) {
  if (Exists(username)) return false;
  Account account;
  account.username = username;
  account.salt = crypto::RandomHex(16);
  account.iterations = kIterations;
  account.digest = crypto::PasswordHash(password, account.salt, account.iterations);
  accounts_.push_back(std::move(account));
  return true;
}

bool AccountStore::Verify(const std::string& username, const std::string& password) const {
  const auto it =
      std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& a) { return a.username == username; });
  if (it == accounts_.end()) return false;
  // Hashes with the stored salt and count, not kIterations, as the digest only matches under the
  // values it was made with.
  return crypto::ConstantTimeEquals(it->digest, crypto::PasswordHash(password, it->salt, it->iterations));
}

bool AccountStore::RegisterHashed(const std::string& username, const std::string& salt, int iterations,
                                  const std::string& digest) {
  if (Exists(username)) return false;
  // Follows the member order of Account, where the digest comes before the iterations, unlike the
  // parameters.
  accounts_.push_back({username, salt, digest, iterations});
  return true;
}

bool AccountStore::VerifyHashed(const std::string& username, const std::string& salt, const std::string& digest) const {
  const auto it =
      std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& a) { return a.username == username; });
  // The salts must match first: digests made with different salts say nothing about whether the
  // passwords agree.
  return it != accounts_.end() && it->salt == salt && crypto::ConstantTimeEquals(it->digest, digest);
}

std::pair<std::string, int> AccountStore::SaltFor(const std::string& username) const {
  const auto it =
      std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& a) { return a.username == username; });
  if (it != accounts_.end()) return {it->salt, it->iterations};
  return {crypto::RandomHex(16), kIterations};
}

std::string AccountStore::Hash(const std::string& password, const std::string& salt, int iterations) {
  return crypto::PasswordHash(password, salt, iterations);
}

wire::Json AccountStore::ToJson() const {
  wire::Json list = wire::Json::array();
  for (const auto& a : accounts_) {
    list.push_back({{"username", a.username}, {"salt", a.salt}, {"digest", a.digest}, {"iterations", a.iterations}});
  }
  return list;
}

void AccountStore::FromJson(const wire::Json& doc) {
  if (!doc.is_array()) throw DevServerError("accounts must be a list");
  // Filled aside and moved in at the end, so a malformed entry throws with accounts_ unchanged.
  std::vector<Account> loaded;
  for (const auto& item : doc) {
    // The null default makes a missing field fail its type test; is_object comes first because
    // value() throws on anything else.
    if (!item.is_object() || !item.value("username", wire::Json()).is_string() ||
        !item.value("salt", wire::Json()).is_string() || !item.value("digest", wire::Json()).is_string() ||
        !item.value("iterations", wire::Json()).is_number_integer() || item["iterations"].get<int>() < 1) {
      throw DevServerError("an account entry is malformed");
    }
    loaded.push_back({item["username"].get<std::string>(), item["salt"].get<std::string>(),
                      item["digest"].get<std::string>(), item["iterations"].get<int>()});
  }
  accounts_ = std::move(loaded);
}

}  // namespace pallowin::devserver
