#pragma once
#include <string>
#include <type_traits>

#include "engine/json/Json.h"

namespace OrvaneTeam {

// The part of every reply envelope that does not depend on the payload, so that listeners of any request
// kind can see it.
struct ApiResponse {
  int code = 0;
  std::string message;
  virtual ~ApiResponse() = default;
};

namespace detail {
// The envelope's "data" member. A text payload also accepts a number or a boolean (read as its text); an
// object or an array there makes the reply unreadable.
template <class Owner, class T>
struct ApiDataField {
  static constexpr bool kReadable = true;
  std::string_view key = "data";
  template <class R>
  void Write(engine::json::Writer& w, const R& record) const {
    engine::json::WriteValue(w, record.data);
  }
  template <class R>
  bool Read(const engine::json::Value& v, R& record, engine::json::ReadContext& ctx) const {
    if constexpr (std::is_same_v<T, std::string>) {
      if (v.IsNumber()) {
        record.data = v.NumberText();
        return true;
      }
      if (v.IsBool()) {
        record.data = v.BoolValue() ? "true" : "false";
        return true;
      }
    }
    return engine::json::ReadValue(v, record.data, ctx);
  }
};
}  // namespace detail

// The typed client's reply envelope {code, message, data}.
template <class T>
struct ApiResponseData : ApiResponse {
  T data{};

  ENGINE_JSON_INTRUSIVE_MEMBERS(ApiResponseData, engine::json::Field("code", &ApiResponse::code),
                                engine::json::Field("message", &ApiResponse::message),
                                (detail::ApiDataField<ApiResponseData, T>{}))
};

}  // namespace OrvaneTeam
