#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>
#include <string>

// The envelope, result codes and time texts that every reply of the stand-in server uses.
namespace pallowin::devserver::wire {

inline constexpr int kSuccess = 20000;
inline constexpr int kBadRequest = 40000;
inline constexpr int kWrongCredentials = 40001;
inline constexpr int kNotEnough = 40002;
inline constexpr int kAlreadyDone = 40003;
inline constexpr int kNotFound = 40004;
inline constexpr int kMethodNotAllowed = 40005;
inline constexpr int kConflict = 40009;
inline constexpr int kNoRun = 40010;
inline constexpr int kSessionExpired = 40012;
inline constexpr int kNotImplemented = 50001;
inline constexpr int kTooManySessions = 50003;

// A refused request: answered as an envelope with this code and message and a null `data`.
class ApiError : public std::runtime_error {
 public:
  ApiError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Records keep their keys in the order they were written (fixtures, envelopes), as the client writes its own.
using Json = nlohmann::ordered_json;

inline Json Envelope(int code, const std::string& message, Json data = nullptr) {
  Json out = Json::object();
  out["code"] = code;
  out["message"] = message;
  out["data"] = std::move(data);
  return out;
}

inline Json Success(Json data, const std::string& message = "Success") {
  return Envelope(kSuccess, message, std::move(data));
}

// "2026-01-05T09:00:00Z".
std::string IsoUtc(std::chrono::system_clock::time_point time);
// "2026-01-05".
std::string DateUtc(std::chrono::system_clock::time_point time);

}  // namespace pallowin::devserver::wire
