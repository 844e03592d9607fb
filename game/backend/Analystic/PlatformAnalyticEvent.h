/*
 * Collects an event's name and its text parameters, in order, until the event is recorded.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Tessmor {

// An event of the platform's online-services analytics: a name and text parameters.
class PlatformAnalyticEvent {
 public:
  explicit PlatformAnalyticEvent(std::string name) : name_(std::move(name)) {}
  // Names stay unique: adding a=1, b=2 and then a=3 gives a=3, b=2, with the replaced value
  // keeping its place.
  void AddParameter(const std::string& paramName, const std::string& value) {
    for (auto& p : parameters_)
      if (p.first == paramName) {
        p.second = value;
        return;
      }
    parameters_.emplace_back(paramName, value);
  }
  const std::string& name() const { return name_; }
  const std::vector<std::pair<std::string, std::string>>& parameters() const { return parameters_; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> parameters_;
};

}  // namespace Tessmor
