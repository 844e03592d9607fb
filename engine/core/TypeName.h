#pragma once
#include <string>
#include <typeinfo>

namespace engine {

// "OrvaneTeam::HomePanel" for FullTypeName, "HomePanel" for TypeName.
std::string FullTypeName(const std::type_info& type);
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace engine
