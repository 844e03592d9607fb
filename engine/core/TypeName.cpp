/*
 * Demangles type names through the C++ ABI, keeping the raw name when that fails, and strips
 * enclosing scopes.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Drop template arguments before looking for the last scope.
  std::size_t end = full.find('<');
  // For "a::Foo<b::Bar>" the search runs back from "<", so the result is "Foo<b::Bar>".
  std::size_t scope = full.rfind("::", end == std::string::npos ? std::string::npos : end);
  return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace engine
