/*
 * Fetches content for the loader. Each load is a coroutine that starts its source (a store
 * operation, a template lookup, a file read or a web request), yields a frame at a time and wraps
 * the outcome. Single-asset and text-asset loads create the keep-alive object on demand and give
 * up once it is gone, while LoadText insists on an earlier Init. The JSON loads in the header
 * build on LoadTextAsset, LoadText and ABGroupKey from here. One LoaderState is shared by them
 * all, and the engine's static reset returns it to its initial values.
 */
#include "foundation/Loaders/DataLoader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {
namespace {

// The flag and the reference answer different questions: _initialized stays true once Init has
// run, while _downloadHandler tests false again as soon as its object is destroyed.
struct LoaderState {
  bool _initialized = false;
  engine::Ref<engine::GameObject> _downloadHandler;
  DataLoader::VariantProvider variantProvider;
};

// A function-local static is built on first use, so a caller in another file never meets it before
// its construction.
LoaderState& State() {
  static LoaderState state;
  return state;
}

// Replacing the whole state drops the flag, the reference and the variant provider together.
// Afterwards LoadText refuses until Init has run again, directly or through EnsureKeepAlive, and
// the variant is back to "A".
engine::StaticResetHook resetHook{[] { State() = LoaderState{}; }};

bool KeepAlive() { return static_cast<bool>(State()._downloadHandler); }

// Called before a store wait: without the object, WaitForStore would leave its loop at the first
// check and report a load that is merely pending as failed.
void EnsureKeepAlive() {
  if (!KeepAlive()) DataLoader::Init();
}

// Polls the store's load once per frame until it is done or the keep-alive object is gone; true only for a
// finished load that succeeded.
template <class T>
engine::Task<bool> WaitForStore(std::shared_ptr<engine::ContentOperation<T>> op) {
  while (!op->IsDone() && KeepAlive()) co_await engine::NextFrame{};
  // The loop can end for either reason, so IsDone is asked again. A load that finished in the very
  // frame the object vanished still counts, and an abandoned one gives false.
  co_return op->IsDone() && op->Status() == engine::ContentStatus::Succeeded;
}

bool IsWebAddress(std::string_view path) {
  auto startsWith = [&](std::string_view prefix) {
    // Must precede the loop, which indexes `path` up to the prefix length: "http" has 4
    // characters, the shorter prefix 7.
    if (path.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// An empty file is a success with empty text: inserting its empty buffer sets failbit on `text`,
// not badbit on `in`, and only in.bad() is checked after the copy.
std::optional<std::string> ReadLocalFile(std::string_view path) {
  if (path.starts_with("file://")) path.remove_prefix(7);
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// Cuts the end first, then the start: " b\n" becomes " b", then "b". Text that is all blank is
// emptied by the first loop, and substr(0) of it is still valid.
std::string Trimmed(std::string text) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

}  // namespace

// Can be repeated: a living object is kept and a lost one is replaced. It has to persist across
// scene changes, because waiting loads take its disappearance for the application quitting.
void DataLoader::Init() {
  auto& s = State();
  if (!s._downloadHandler) s._downloadHandler = engine::GameObject::Create("DataLoader");
  engine::DontDestroyOnLoad(s._downloadHandler.get());
  s._initialized = true;
}

bool DataLoader::Initialized() { return State()._initialized; }

engine::Task<DataDownloadInfo<std::string>> DataLoader::LoadTextAsset(std::string keyName) {
  EnsureKeepAlive();
  auto op = engine::ContentStore::LoadText(keyName);
  const bool loaded = co_await WaitForStore(op);
  // Tells the two failures apart: a finished operation has its own error to pass on, whereas an
  // unfinished one means the wait stopped because the keep-alive object went away.
  if (!loaded) co_return DataDownloadInfo<std::string>::Failure(op->IsDone() ? op->Error() : "OnQuitApp");
  co_return DataDownloadInfo<std::string>::Success(op->Result());
}

engine::Task<DataDownloadInfo<std::string>> DataLoader::LoadText(std::string path) {
  using Info = DataDownloadInfo<std::string>;
  // Before Init nothing would notice a quit, and an empty "success" would hide the failure.
  if (!State()._initialized) co_return Info::Failure("DataLoader is not initialized, cannot download: " + path);
  if (path.empty()) co_return Info::Failure("Cant Download Null Or Empty Path!");

  if (!IsWebAddress(path)) {
    // The file read itself blocks, so this wait is what makes the load complete on a later frame.
    // The object may vanish during that frame, hence the check after it.
    co_await engine::NextFrame{};
    if (!KeepAlive()) co_return Info::Failure("OnQuitApp");
    std::optional<std::string> text = ReadLocalFile(path);
    if (!text) co_return Info::Failure("Cannot read file: " + path);
    co_return Info::Success(std::move(*text));
  }

  // Started and polled rather than awaited, so that the loop can also notice the keep-alive object
  // going away in the middle of a transfer.
  engine::Task<engine::WebResponse> send = engine::WebRequest::Get(path).Send();
  send.Start();
  while (!send.IsCompleted() && KeepAlive()) co_await engine::NextFrame{};
  // Leaving the scope destroys the task, which cancels a transfer still in flight.
  if (!send.IsCompleted()) co_return Info::Failure("OnQuitApp");
  engine::WebResponse response = send.Result();
  // A response can count as succeeded and still carry an error text, which makes the load a
  // failure. For a failed response the error text wins, and the status code is used only when
  // there is none: 404 gives "HTTP/1.1 404".
  if (response.succeeded()) {
    if (response.error.empty()) co_return Info::Success(std::move(response.text));
    co_return Info::Failure(std::move(response.error));
  }
  if (!response.error.empty()) co_return Info::Failure(std::move(response.error));
  co_return Info::Failure(fmt::format("HTTP/1.1 {}", response.responseCode));
}

// An empty name is refused before the store or the keep-alive object is touched. The store's own
// error is replaced by a fixed message here, unlike in LoadTextAsset.
template <>
engine::Task<DataDownloadInfo<engine::Sprite>> DataLoader::LoadAssetAsync<engine::Sprite>(std::string assetName) {
  using Info = DataDownloadInfo<engine::Sprite>;
  if (assetName.empty()) co_return Info::Failure("Asset Name is empty");
  EnsureKeepAlive();
  auto op = engine::ContentStore::LoadSprite(assetName);
  if (!co_await WaitForStore(op)) co_return Info::Failure("Load Asset Async Fail!!!");
  co_return Info::Success(op->Result());
}

template <>
engine::Task<DataDownloadInfo<std::string>> DataLoader::LoadAssetAsync<std::string>(std::string assetName) {
  using Info = DataDownloadInfo<std::string>;
  if (assetName.empty()) co_return Info::Failure("Asset Name is empty");
  EnsureKeepAlive();
  auto op = engine::ContentStore::LoadAssetText(assetName);
  if (!co_await WaitForStore(op)) co_return Info::Failure("Load Asset Async Fail!!!");
  co_return Info::Success(op->Result());
}

template <>
engine::Task<DataDownloadInfo<engine::GameObject*>> DataLoader::LoadAssetAsync<engine::GameObject>(
    std::string assetName) {
  using Info = DataDownloadInfo<engine::GameObject*>;
  if (assetName.empty()) co_return Info::Failure("Asset Name is empty");
  EnsureKeepAlive();
  // Templates are built in code; the load still completes on a later frame, like every store load.
  co_await engine::NextFrame{};
  if (!KeepAlive() || !engine::Templates::Has(assetName)) co_return Info::Failure("Load Asset Async Fail!!!");
  // This is the shared prototype, not a copy, so a change made to it shows in later instances;
  // LoadAndUseAssetAsync is the route to an instance.
  engine::GameObject* prototype = engine::Templates::Get(assetName);
  if (prototype == nullptr) co_return Info::Failure("Load Asset Async Fail!!!");
  co_return Info::Success(prototype);
}

// All or nothing: one key that cannot be read discards the sprites already gathered. A label that
// loads with no keys also gives an empty list, but logs nothing, so the log is what separates the
// two.
template <>
engine::Task<std::vector<engine::Sprite>> DataLoader::LoadAssetByLabel<engine::Sprite>(std::string label) {
  auto op = engine::ContentStore::LoadLabel(label);
  while (!op->IsDone()) co_await engine::NextFrame{};
  std::vector<engine::Sprite> sprites;
  bool ok = op->Status() == engine::ContentStatus::Succeeded;
  if (ok) {
    for (const std::string& key : op->Result()) {
      std::optional<engine::Sprite> sprite = engine::ContentStore::ReadSprite(key);
      if (!sprite) {
        ok = false;
        break;
      }
      sprites.push_back(std::move(*sprite));
    }
  }
  if (!ok) {
    engine::Debug::LogError("can not load with label: " + label);
    co_return std::vector<engine::Sprite>{};
  }
  co_return sprites;
}

template <>
engine::Task<std::vector<engine::GameObject*>> DataLoader::LoadAssetByLabel<engine::GameObject>(std::string label) {
  auto op = engine::ContentStore::LoadLabel(label);
  while (!op->IsDone()) co_await engine::NextFrame{};
  std::vector<engine::GameObject*> prototypes;
  bool ok = op->Status() == engine::ContentStatus::Succeeded;
  if (ok) {
    for (const std::string& key : op->Result()) {
      // A key without a registered template fails the whole label, just as an unreadable sprite
      // does.
      engine::GameObject* prototype = engine::Templates::Has(key) ? engine::Templates::Get(key) : nullptr;
      if (prototype == nullptr) {
        ok = false;
        break;
      }
      prototypes.push_back(prototype);
    }
  }
  if (!ok) {
    engine::Debug::LogError("can not load with label: " + label);
    co_return std::vector<engine::GameObject*>{};
  }
  co_return prototypes;
}

// The first load of a key creates a pool with one parked instance and takes it. A second load
// while that one is in use finds the pool already there and its stack empty, so Use makes another
// instance. A missing registered pool also ends in nullptr.
engine::Task<engine::GameObject*> DataLoader::LoadAndUseAssetAsync(std::string keyName) {
  DataDownloadInfo<engine::GameObject*> asset = co_await LoadAssetAsync<engine::GameObject>(keyName);
  if (!asset.IsSuccess()) co_return nullptr;
  // One pool per template: the store hands back the same prototype for a key, so later loads reuse it.
  ObjectPoolExt::CreatePool(asset.ResultData, 1);
  engine::GameObject* instance = nullptr;
  if (!ObjectPoolExt::Use(asset.ResultData, instance)) co_return nullptr;
  co_return instance;
}

engine::Task<std::shared_ptr<engine::Material>> DataLoader::LoadFontMaterialAssetAsync(std::string keyName) {
  // The store's engine objects under a key are templates, and a template is no material, so a loaded object
  // answers null just as a failed load does; the load still runs and completes on a later frame like any other.
  co_await LoadAssetAsync<engine::GameObject>(std::move(keyName));
  co_return nullptr;
}

// The provider is asked again for each ABGroupKey call and its answer is not cached, so a changed
// variant applies from the next load. An empty provider restores "A".
void DataLoader::SetABVariantProvider(VariantProvider provider) { State().variantProvider = std::move(provider); }

const std::vector<std::string>& DataLoader::KnownABVariants() {
  static const std::vector<std::string> variants{"A", "B"};
  return variants;
}

// With a provider answering " b " and the key "Level", trimming gives "b", upper-casing "B", and
// the result is "B_TemplateData_Level". `error` is written only when the variant is refused.
std::optional<std::string> DataLoader::ABGroupKey(std::string_view keyName, std::string& error) {
  const auto& provider = State().variantProvider;
  std::string variant = Trimmed(provider ? provider() : std::string("A"));
  std::transform(variant.begin(), variant.end(), variant.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto& known = KnownABVariants();
  if (std::find(known.begin(), known.end(), variant) == known.end()) {
    // The variant is remote input: it must not pick an arbitrary content key.
    error = fmt::format("Unknown A/B variant '{}' for {}", variant.substr(0, 32), keyName);
    engine::Debug::LogWarning("DataLoader | " + error);
    return std::nullopt;
  }
  return variant + "_TemplateData_" + std::string(keyName);
}

}  // namespace OrvaneTeam
