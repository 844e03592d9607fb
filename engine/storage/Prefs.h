#pragma once
#include <string>
#include <string_view>

namespace engine {

// The key-value preference store: int, float and string values by key, in one JSON file ("prefs.json") in the
// persistent data folder. The file is read on first use and written (atomically) only by Save. A key holds one
// type: reading it as another type gives the default, and setting it with another type replaces it.
// If the data folder changes, the next access reloads from the new folder (unsaved changes are dropped).
class Prefs {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the file when something changed since the last load or save. False (and logged) on failure; the
  // values stay in memory, so a later Save can retry.
  static bool Save();
};

}  // namespace engine
