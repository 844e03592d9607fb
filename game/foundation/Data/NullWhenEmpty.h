#pragma once
// A member that the save model holds as null until something sets it (a text or list with no default) but
// that the code keeps as an empty value: written as null while empty, read from null or from its value. A null
// in the file therefore stays null after a read and a write, and an empty text or list reads the same as null.
#include <optional>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

namespace OrvaneTeam {

template <class T, class M>
auto NullWhenEmpty(std::string_view key, M T::*member) {
  return ::engine::json::Property(
      key,
      [member](const T& record) -> std::optional<M> {
        if ((record.*member).empty()) return std::nullopt;
        return record.*member;
      },
      [member](T& record, std::optional<M> value) { record.*member = value ? std::move(*value) : M{}; });
}

}  // namespace OrvaneTeam
