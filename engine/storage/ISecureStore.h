#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A store for secrets (passwords, tokens) kept apart from the clear-text files. Implementations never log
// or print the values.
class ISecureStore {
 public:
  virtual ~ISecureStore() = default;
  virtual bool Set(std::string_view key, std::string_view secret) = 0;
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  // Deleting a missing key succeeds.
  virtual bool Delete(std::string_view key) = 0;
  virtual void Clear() = 0;
};

}  // namespace engine
