#pragma once
// The game's one entry point for loading content on the main thread: JSON records from text assets (by key)
// or from a path or web address, single assets (sprites, templates, data-asset texts), every asset of a
// label, and templates handed straight to the object pool. Every load is a task that completes on a later
// frame with its data or an error message (DataDownloadInfo); a failed load never throws.
//
// Loads poll once per frame while the keep-alive object "DataLoader" (persistent) exists; once it is gone
// (the application is quitting) every waiting load ends the next time it looks.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Task.h"
#include "foundation/Loaders/DataDownloadInfo.h"
#include "foundation/Parsers/JsonParser.h"

namespace engine {
class Material;
}

namespace OrvaneTeam {

// What a single-asset load hands back: the value for sprites and data-asset texts (std::string), the
// template's prototype for engine::GameObject.
template <class T>
struct AssetHandleOf {
  using type = T;
};
template <>
struct AssetHandleOf<engine::GameObject> {
  using type = engine::GameObject*;
};
template <class T>
using AssetHandle = typename AssetHandleOf<T>::type;

class DataLoader {
 public:
  // Creates the keep-alive object when it is missing, makes it persistent and marks the loader initialised.
  static void Init();
  static bool Initialized();

  // The key route (text asset under the key) when isAddressableAsset, else the path route.
  template <class T>
  static engine::Task<DataDownloadInfo<T>> LoadAndParseJson(std::string pathOrKeyName, bool isAddressableAsset);
  template <class T>
  static engine::Task<DataDownloadInfo<T>> LoadAndParseFromAssetKey(std::string keyName);
  template <class T>
  static engine::Task<DataDownloadInfo<T>> LoadAndParseFromPath(std::string path);
  // A GET of an http(s) address through the engine's web requests (certificates verified), or the text of a
  // local file for any other path. Before Init it fails (it never reports an empty success).
  static engine::Task<DataDownloadInfo<std::string>> LoadText(std::string path);

  // T: engine::Sprite, engine::GameObject (a registered template) or std::string (a data asset's text).
  template <class T>
  static engine::Task<DataDownloadInfo<AssetHandle<T>>> LoadAssetAsync(std::string assetName);
  // Every asset of the label, in the label's order; an empty list (logged) on failure.
  template <class T>
  static engine::Task<std::vector<AssetHandle<T>>> LoadAssetByLabel(std::string label);
  // An instance of the template under the key, taken from the game's object pool (one pool per template);
  // nullptr on failure. The caller returns it to the pool.
  static engine::Task<engine::GameObject*> LoadAndUseAssetAsync(std::string keyName);
  // The material under the key, or nullptr when the key's engine object is no material or does not load.
  static engine::Task<std::shared_ptr<engine::Material>> LoadFontMaterialAssetAsync(std::string keyName);

  // The record under the economy A/B variant's key (see ABGroupKey). The variant comes from remote
  // configuration, so only the variants that exist in content are accepted.
  template <class T>
  static engine::Task<DataDownloadInfo<T>> LoadAndParseJsonFromABGroup(std::string keyName);

  // The economy variant as remote configuration gives it (default: its in-code default "A").
  using VariantProvider = std::function<std::string()>;
  static void SetABVariantProvider(VariantProvider provider);
  // The variants that have template data in content.
  static const std::vector<std::string>& KnownABVariants();
  // The content key of `keyName` for the current variant (trimmed, upper-cased): "<V>_TemplateData_<keyName>",
  // the store's flat form of "Assets/Druvelle/Data/<V>_TemplateData/<keyName>.json". Empty (with `error`
  // set) for a variant that is not known.
  static std::optional<std::string> ABGroupKey(std::string_view keyName, std::string& error);

 private:
  // The text asset under the key, waited for as every store load is.
  static engine::Task<DataDownloadInfo<std::string>> LoadTextAsset(std::string keyName);
  // Parses `text` into T; a text that parses to no record at all fails too.
  template <class T>
  static DataDownloadInfo<T> ParseText(const std::string& text, const std::string& failurePrefix);
};

template <>
engine::Task<DataDownloadInfo<engine::Sprite>> DataLoader::LoadAssetAsync<engine::Sprite>(std::string assetName);
template <>
engine::Task<DataDownloadInfo<engine::GameObject*>> DataLoader::LoadAssetAsync<engine::GameObject>(std::string assetName);
template <>
engine::Task<DataDownloadInfo<std::string>> DataLoader::LoadAssetAsync<std::string>(std::string assetName);
template <>
engine::Task<std::vector<engine::Sprite>> DataLoader::LoadAssetByLabel<engine::Sprite>(std::string label);
template <>
engine::Task<std::vector<engine::GameObject*>> DataLoader::LoadAssetByLabel<engine::GameObject>(std::string label);

template <class T>
DataDownloadInfo<T> DataLoader::ParseText(const std::string& text, const std::string& failurePrefix) {
  JsonParser parser;
  T data{};
  if (!parser.TryParse(text, data)) return DataDownloadInfo<T>::Failure(failurePrefix + parser.ErrorMessage);
  if (JsonParser::HoldsNoValue(text)) {
    const std::string message = "the text holds no JSON value";
    engine::Debug::LogError("Error parse " + message);
    return DataDownloadInfo<T>::Failure(failurePrefix + message);
  }
  return DataDownloadInfo<T>::Success(std::move(data));
}

template <class T>
engine::Task<DataDownloadInfo<T>> DataLoader::LoadAndParseJson(std::string pathOrKeyName, bool isAddressableAsset) {
  if (isAddressableAsset) co_return co_await LoadAndParseFromAssetKey<T>(std::move(pathOrKeyName));
  co_return co_await LoadAndParseFromPath<T>(std::move(pathOrKeyName));
}

template <class T>
engine::Task<DataDownloadInfo<T>> DataLoader::LoadAndParseFromAssetKey(std::string keyName) {
  DataDownloadInfo<std::string> text = co_await LoadTextAsset(keyName);
  if (!text.ErrorMessage.empty())
    co_return DataDownloadInfo<T>::Failure("Load Text File from addressable: " + keyName + " fail!");
  co_return ParseText<T>(text.ResultData, "Parse json from path: " + keyName + " fail!, Message: ");
}

template <class T>
engine::Task<DataDownloadInfo<T>> DataLoader::LoadAndParseFromPath(std::string path) {
  DataDownloadInfo<std::string> text = co_await LoadText(path);
  if (!text.ErrorMessage.empty())
    co_return DataDownloadInfo<T>::Failure("Download json from path: " + path + " fail!!");
  co_return ParseText<T>(text.ResultData, "Parse json from path: " + path + " fail!!, Message: ");
}

template <class T>
engine::Task<DataDownloadInfo<T>> DataLoader::LoadAndParseJsonFromABGroup(std::string keyName) {
  std::string error;
  std::optional<std::string> key = ABGroupKey(keyName, error);
  if (!key) co_return DataDownloadInfo<T>::Failure(std::move(error));
  co_return co_await LoadAndParseFromAssetKey<T>(std::move(*key));
}

}  // namespace OrvaneTeam
