#pragma once
// The result of a load: the data, or an error message; a failed load never throws.
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace OrvaneTeam {

namespace detail {
template <class T>
bool HoldsData(const T& data) {
  if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>) {
    return data != nullptr;
  } else if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T>) {
    return static_cast<bool>(data);  // smart pointers, optionals, engine::Ref
  } else {
    return true;  // a plain value always counts as set
  }
}
}  // namespace detail

template <class T>
struct DataDownloadInfo {
  // Empty on success; otherwise what failed.
  std::string ErrorMessage;
  // The loaded data; T's empty value on failure.
  T ResultData{};

  DataDownloadInfo() = default;
  DataDownloadInfo(T result, std::string errorMessage)
      : ErrorMessage(std::move(errorMessage)), ResultData(std::move(result)) {}

  static DataDownloadInfo Success(T result) { return DataDownloadInfo(std::move(result), {}); }
  static DataDownloadInfo Failure(std::string errorMessage) { return DataDownloadInfo(T{}, std::move(errorMessage)); }

  // No error, and (for pointer-like data) something was loaded. A failed load is never a success, whatever
  // kind of data it was meant to carry.
  bool IsSuccess() const { return ErrorMessage.empty() && detail::HoldsData(ResultData); }
};

}  // namespace OrvaneTeam
