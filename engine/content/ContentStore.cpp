/*
 * Reads JSON content from one root folder and keeps what it read in a single static state. The
 * immediate reads go through the caches directly, while each Load call queues a closure that a
 * system in the Input phase runs on a later frame, using the same immediate read or the same
 * table. The task versions wait on such a queued operation and copy its outcome into a plain
 * result. Text and data files are cached one by one, whereas the sprite and label tables are each
 * read whole on first use.
 */
#include "engine/content/ContentStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"

#ifndef PALLOWIN_SOURCE_DIR
// Without a definition from the build, the last fallback for the root is the content folder under
// the working directory.
#define PALLOWIN_SOURCE_DIR "."
#endif

namespace engine {
namespace {

struct StoreState {
  std::filesystem::path root;
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, std::string, std::less<>> assets;
  // An empty optional means the file has not been looked at yet; an empty map means it was, and
  // gave no entries.
  std::optional<std::map<std::string, Sprite, std::less<>>> sprites;
  std::optional<std::map<std::string, std::vector<std::string>, std::less<>>> labels;
  struct Pending {
    int frame;
    std::function<void()> complete;
  };
  std::vector<Pending> pending;
};

// Built on first use, so the static initialisers below, and callers in other files, can reach it
// whatever the initialisation order.
StoreState& State() {
  static StoreState state;
  return state;
}

// Tests start from the default content folder, whatever an earlier test pointed the store at.
StaticResetHook resetHook{[] { State() = StoreState{}; }};

const int systemId = Runtime::RegisterSystem(Runtime::Phase::Input, [] {
  auto& pending = State().pending;
  if (pending.empty()) return;
  int frame = Runtime::Instance().frameCount;
  std::vector<StoreState::Pending> due;
  std::erase_if(pending, [&](StoreState::Pending& p) {
    // A load started in frame 7 stays queued while the count is 7 and completes in the first Input
    // phase after it, so a caller always gets its operation back before it is done.
    if (p.frame >= frame) return false;
    due.push_back(std::move(p));
    return true;
  });
  // The due entries have already been moved out, so the queue is not being walked or erased from
  // while their closures run.
  for (auto& p : due) p.complete();
});

std::filesystem::path DefaultRoot() {
  // The content folder beside the executable, else the source tree's.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Tries the executable's own folder and then each parent in turn, taking the first that has
    // content/text.
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (std::filesystem::is_directory(dir / "content" / "text", ec)) return dir / "content";
      // The parent of the root path is the root itself, so without this stop the climb would never
      // end.
      if (dir == dir.root_path()) break;
    }
  }
  return std::filesystem::path(PALLOWIN_SOURCE_DIR) / "content";
}

// Keys name files inside the content folder; anything that could leave it is refused.
bool ValidKey(std::string_view key) {
  if (key.empty() || key.size() > 200 || key.find("..") != std::string_view::npos) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    // Slashes and backslashes are not in the set, so a key cannot name a subfolder; the cast is
    // needed because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ';
  });
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Looks in the cache first, then reads folder/key.json under the root: folder "text" and key
// "intro" give text/intro.json. Only successful reads are cached, so a key that failed is tried on
// disk again next time.
std::optional<std::string> ReadCached(std::map<std::string, std::string, std::less<>>& cache, std::string_view folder,
                                      std::string_view key) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!ValidKey(key)) return std::nullopt;
  auto text = ReadFile(ContentStore::Root() / folder / (std::string(key) + ".json"));
  if (text) cache.emplace(std::string(key), *text);
  return text;
}

const std::map<std::string, Sprite, std::less<>>& Sprites() {
  auto& s = State();
  if (!s.sprites) {
    // Set before the read, so a missing or malformed file leaves an empty table and is not read
    // again until the state is reset.
    s.sprites.emplace();
    if (auto text = ReadFile(ContentStore::Root() / "sprites.json")) {
      // With exceptions off, a syntax error yields a discarded value, which is not an object and
      // so ends in the error branch below.
      auto doc = nlohmann::json::parse(*text, nullptr, false);
      if (doc.is_object()) {
        for (auto& [key, value] : doc.items()) {
          // An entry must be an object whose sizes, when given, are numbers; any other entry is left out.
          const auto size = [&value](const char* name) -> std::optional<float> {
            const auto it = value.find(name);
            // A missing size counts as 0, while a present one that is not a number rejects the
            // entire entry.
            if (it == value.end()) return 0.0f;
            if (!it->is_number()) return std::nullopt;
            const double number = it->get<double>();
            // Converting a double beyond float's range is undefined, so a size such as 1e39 is
            // refused before the cast.
            if (!(std::abs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
            return static_cast<float>(number);
          };
          const auto width = value.is_object() ? size("width") : std::nullopt;
          const auto height = value.is_object() ? size("height") : std::nullopt;
          if (!width || !height) {
            Debug::LogError("sprites.json: the entry \"" + key + "\" is not {\"width\": number, \"height\": number}");
            continue;
          }
          s.sprites->emplace(key, Sprite{key, *width, *height});
        }
      } else {
        Debug::LogError("sprites.json is not a JSON object");
      }
    }
  }
  return *s.sprites;
}

const std::map<std::string, std::vector<std::string>, std::less<>>& Labels() {
  auto& s = State();
  if (!s.labels) {
    s.labels.emplace();
    if (auto text = ReadFile(ContentStore::Root() / "labels.json")) {
      auto doc = nlohmann::json::parse(*text, nullptr, false);
      if (doc.is_object()) {
        for (auto& [label, keys] : doc.items()) {
          std::vector<std::string> members;
          // A label whose value is not an array is still recorded, with no members, so it counts
          // as known; items that are not strings are skipped.
          if (keys.is_array())
            for (auto& k : keys)
              if (k.is_string()) members.push_back(k.get<std::string>());
          s.labels->emplace(label, std::move(members));
        }
      } else {
        Debug::LogError("labels.json is not a JSON object");
      }
    }
  }
  return *s.labels;
}

// Queues a read and returns its operation at once. The closure shares ownership of the operation,
// so it can complete even if the caller lets go, and it holds its own copy of the key, so the
// caller's view need not outlive this call.
template <class T, class Read>
std::shared_ptr<ContentOperation<T>> Schedule(std::string_view key, std::string what, Read read) {
  auto op = std::make_shared<ContentOperation<T>>();
  std::string k(key);
  State().pending.push_back({Runtime::Instance().frameCount, [op, k, what, read]() {
                               std::optional<T> value = read(k);
                               ContentStore::Complete(*op, std::move(value), what + " not found: " + k);
                             }});
  return op;
}

// Takes the pointer by value so that the coroutine keeps the operation alive across the wait. On
// failure the value stays default-constructed and the error holds the message.
template <class T>
Task<ContentResult<T>> Await(std::shared_ptr<ContentOperation<T>> op) {
  co_await WaitUntil{[op] { return op->IsDone(); }};
  ContentResult<T> result;
  result.ok = op->Status() == ContentStatus::Succeeded;
  result.value = op->Result();
  result.error = op->Error();
  co_return result;
}

}  // namespace

void ContentStore::SetRoot(std::filesystem::path root) {
  auto& s = State();
  // Replaces everything, because texts cached from the old root would otherwise still be served.
  // Queued loads are dropped too, so set the root before starting any.
  s = StoreState{};
  s.root = std::move(root);
}

std::filesystem::path ContentStore::Root() {
  auto& s = State();
  // The default is searched for only when no root was set, and is then remembered.
  if (s.root.empty()) s.root = DefaultRoot();
  return s.root;
}

std::optional<std::string> ContentStore::ReadText(std::string_view key) { return ReadCached(State().texts, "text", key); }
std::optional<std::string> ContentStore::ReadAssetText(std::string_view key) {
  return ReadCached(State().assets, "assets", key);
}
std::optional<Sprite> ContentStore::ReadSprite(std::string_view key) {
  auto& sprites = Sprites();
  if (auto it = sprites.find(key); it != sprites.end()) return it->second;
  return std::nullopt;
}
std::vector<std::string> ContentStore::ReadLabel(std::string_view label) {
  auto& labels = Labels();
  if (auto it = labels.find(label); it != labels.end()) return it->second;
  return {};
}

std::vector<std::string> ContentStore::TextKeys() {
  std::vector<std::string> keys;
  std::error_code ec;
  // With the error code overload, a missing folder gives an empty range rather than an exception,
  // and so an empty list.
  for (auto& entry : std::filesystem::directory_iterator(Root() / "text", ec)) {
    if (entry.path().extension() == ".json") keys.push_back(entry.path().stem().string());
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::shared_ptr<ContentOperation<std::string>> ContentStore::LoadText(std::string_view key) {
  return Schedule<std::string>(key, "Text asset", [](const std::string& k) { return ReadText(k); });
}
std::shared_ptr<ContentOperation<std::string>> ContentStore::LoadAssetText(std::string_view key) {
  return Schedule<std::string>(key, "Data asset", [](const std::string& k) { return ReadAssetText(k); });
}
std::shared_ptr<ContentOperation<Sprite>> ContentStore::LoadSprite(std::string_view key) {
  return Schedule<Sprite>(key, "Sprite", [](const std::string& k) { return ReadSprite(k); });
}
// Fails for an unknown label, which ReadLabel cannot tell from a label with no members, since it
// returns an empty list for both.
std::shared_ptr<ContentOperation<std::vector<std::string>>> ContentStore::LoadLabel(std::string_view label) {
  return Schedule<std::vector<std::string>>(label, "Label", [](const std::string& k) {
    auto& labels = Labels();
    auto it = labels.find(k);
    return it == labels.end() ? std::nullopt : std::optional<std::vector<std::string>>(it->second);
  });
}

// The load is queued while the argument is evaluated, so its frame is that of this call and not of
// the first await.
Task<ContentResult<std::string>> ContentStore::LoadTextAsync(std::string key) { return Await(LoadText(key)); }
Task<ContentResult<std::string>> ContentStore::LoadAssetTextAsync(std::string key) { return Await(LoadAssetText(key)); }
Task<ContentResult<Sprite>> ContentStore::LoadSpriteAsync(std::string key) { return Await(LoadSprite(key)); }

}  // namespace engine
