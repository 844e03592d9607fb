/*
 * Every access goes through Loaded, which ties the in-memory entries to the current file path and
 * reads the file when that path differs. Setters and deletions change only the entries and mark
 * them dirty. Save sorts the entries into one map per type and writes them through Storage; until
 * then changes exist only in memory.
 */
#include "engine/storage/Prefs.h"

#include <map>
#include <optional>
#include <variant>

#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

// The file: one object per value type, keys sorted.
struct PrefsFile {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
};
ENGINE_JSON(PrefsFile, ints, floats, strings)

using Entry = std::variant<int, float, std::string>;

struct State {
  // The path the entries belong to; empty until the first access.
  std::optional<std::filesystem::path> loadedFrom;
  // The transparent comparator allows lookups by string_view without building a string.
  std::map<std::string, Entry, std::less<>> entries;
  bool dirty = false;
};

State& GetState() {
  static State state;
  return state;
}

// Unsaved changes are dropped too, and the next access reads the file again.
const StaticResetHook kResetHook{[] { GetState() = State{}; }};

std::filesystem::path FilePath() { return Storage::PersistentDataPath() / Prefs::kFileName; }

State& Loaded() {
  State& state = GetState();
  const auto path = FilePath();
  if (state.loadedFrom == path) return state;
  state = State{};
  // Set before reading, so a missing or unreadable file is tried once and not on every access.
  state.loadedFrom = path;
  const auto read = Storage::ReadText(path);
  if (!read.text) {
    if (!read.notFound) Debug::LogWarning("Prefs: " + read.error);
    return state;
  }
  PrefsFile file;
  std::string error;
  // The file on disk stays as it is until a Save with changes replaces it.
  if (!json::TryParse(*read.text, file, error)) {
    Debug::LogWarning("Prefs: '" + path.string() + "' is unreadable, starting empty: " + error);
    return state;
  }
  // A key present under several types ends with the last one loaded: a string beats a float, which
  // beats an int.
  for (auto& [key, value] : file.ints) state.entries[key] = value;
  for (auto& [key, value] : file.floats) state.entries[key] = value;
  for (auto& [key, value] : file.strings) state.entries[key] = std::move(value);
  return state;
}

// Gives null both for a missing key and for a value of another type. The pointer refers into the
// entries, so it must be used before they change.
template <class T>
const T* Find(std::string_view key) {
  const auto& entries = Loaded().entries;
  const auto it = entries.find(key);
  return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Store(std::string_view key, Entry value) {
  State& state = Loaded();
  const auto it = state.entries.find(key);
  if (it == state.entries.end()) {
    state.entries.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  // Set even when the new value equals the old one.
  state.dirty = true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) { Store(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) { Store(key, value); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Store(key, std::string(value)); }

// Ignores the type, so this can be true for a key whose GetInt still returns the default.
bool Prefs::HasKey(std::string_view key) {
  const auto& entries = Loaded().entries;
  return entries.find(key) != entries.end();
}

void Prefs::DeleteKey(std::string_view key) {
  State& state = Loaded();
  if (const auto it = state.entries.find(key); it != state.entries.end()) {
    state.entries.erase(it);
    state.dirty = true;
  }
}

void Prefs::DeleteAll() {
  State& state = Loaded();
  // Tested before clearing, so emptying an already empty store does not cause a write.
  if (!state.entries.empty()) state.dirty = true;
  state.entries.clear();
}

bool Prefs::Save() {
  State& state = Loaded();
  if (!state.dirty) return true;
  PrefsFile file;
  for (const auto& [key, value] : state.entries) {
    if (const int* i = std::get_if<int>(&value)) {
      file.ints.emplace(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      file.floats.emplace(key, *f);
    } else {
      file.strings.emplace(key, std::get<std::string>(value));
    }
  }
  std::string text, error;
  if (!json::TrySerialize(file, text, error)) {
    Debug::LogError("Prefs: cannot write the preferences: " + error);
    return false;
  }
  // Writes to the path the entries were loaded from; Loaded has set it by now.
  const auto written = Storage::WriteTextAtomic(*state.loadedFrom, text);
  if (!written) {
    Debug::LogError("Prefs: " + written.error);
    return false;
  }
  // Cleared only after the write succeeded, which is what lets a later Save retry.
  state.dirty = false;
  return true;
}

}  // namespace engine
