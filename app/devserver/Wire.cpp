/*
 * Writes a time point as UTC text, either date and time to the second or the date alone, whatever
 * the machine's time zone.
 */
#include "devserver/Wire.h"

#include <ctime>

namespace pallowin::devserver::wire {
namespace {

std::tm ToUtc(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  // Fills the caller's own tm, unlike gmtime with its shared buffer, so threads can format times
  // together.
  gmtime_r(&seconds, &tm);
  return tm;
}

}  // namespace

std::string IsoUtc(std::chrono::system_clock::time_point time) {
  const std::tm tm = ToUtc(time);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

std::string DateUtc(std::chrono::system_clock::time_point time) {
  const std::tm tm = ToUtc(time);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

}  // namespace pallowin::devserver::wire
