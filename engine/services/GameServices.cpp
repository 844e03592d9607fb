/*
 * Plays the part of a sign-in and saved-games service, with slots stored as local files. Each
 * request copies what it needs and posts the work to the main thread, so results arrive through
 * callbacks. Opening a slot requires a completed successful sign-in, and is also where a staged
 * conflict is settled, before the open is reported. Reads and commits then find the file from the
 * slot's filename alone.
 */
#include "engine/services/GameServices.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/StaticRegistry.h"
#include "engine/services/MainThread.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {
std::shared_ptr<IGameServices>& Installed() {
  static std::shared_ptr<IGameServices> services;
  return services;
}
StaticResetHook resetHook{[] { Installed().reset(); }};

// A slot name becomes a file name: nothing that could leave the slot folder.
bool ValidSlotName(const std::string& name) {
  // Accepts "slot_1" but refuses "../a", since dots and slashes are not in the allowed set. The
  // cast matters because isalnum is undefined for negative char values.
  return !name.empty() && name.size() <= 100 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// Records which copy the conflict rule picked, identified by the description in its metadata. It
// lives only for the duration of the callback, so the rule must choose before it returns.
class Resolver : public IConflictResolver {
 public:
  void ChooseMetadata(const SavedGameMetadata& chosen) override {
    // The first choice stands; later calls are ignored.
    if (!chosen_) chosen_ = chosen.description;
  }
  const std::optional<std::string>& chosen() const { return chosen_; }

 private:
  std::optional<std::string> chosen_;
};
}  // namespace

std::string LocalGameServices::SlotPath(const std::string& name) {
  return (Storage::PersistentDataPath() / "savedgames" / (name + ".bin")).string();
}

void LocalGameServices::Authenticate(std::function<void(SignInStatus)> done) {
  ++authenticateCalls_;
  // Copied now, so a SetSignInResult made before the answer arrives affects only later sign-ins.
  SignInStatus result = signInResult_;
  PostToMainThread([this, result, done = std::move(done)] {
    // Set before the callback, so code run from it already sees the new sign-in state. A failed
    // attempt also clears an earlier success.
    authenticated_ = result == SignInStatus::Success;
    if (done) done(result);
  });
}

void LocalGameServices::RequestServerSideAccess(bool, std::vector<std::string>, std::function<void(std::string)> done) {
  // Decided at the time of the call: a request made while Authenticate is still pending gets an
  // empty code.
  std::string code = authenticated_ ? authCode_ : std::string();
  PostToMainThread([code, done = std::move(done)] {
    if (done) done(code);
  });
}

void LocalGameServices::StageConflict(const std::string& name, SavedGameBytes otherCopy) {
  // Copies queue up: two staged for one slot are presented one per open, in staging order.
  staged_.emplace_back(name, std::move(otherCopy));
}

void LocalGameServices::OpenWithManualConflictResolution(
    const std::string& name, bool, ConflictCallback onConflict,
    std::function<void(SavedGameRequestStatus, SavedGameMetadata)> done) {
  PostToMainThread([this, name, onConflict = std::move(onConflict), done = std::move(done)] {
    // Sign-in is checked when the posted work runs, so an Authenticate posted earlier can already
    // have taken effect.
    if (!authenticated_ || !ValidSlotName(name)) {
      if (done) done(authenticated_ ? SavedGameRequestStatus::BadInputError : SavedGameRequestStatus::AuthenticationError, {});
      return;
    }
    SavedGameMetadata slot{name, "", DateTime::UtcNow(), true};
    auto staged = std::find_if(staged_.begin(), staged_.end(), [&](const auto& s) { return s.first == name; });
    if (staged != staged_.end()) {
      // The bytes are moved out before the erase destroys their entry. Removing the entry before
      // the callback means each staged copy is presented once, whatever the rule decides.
      SavedGameBytes unmerged = std::move(staged->second);
      staged_.erase(staged);
      auto stored = Storage::ReadText(SlotPath(name));
      SavedGameBytes base;
      // A slot without readable text is offered as an empty base copy.
      if (stored.text) base.assign(stored.text->begin(), stored.text->end());
      // The descriptions "base" and "unmerged" double as the tags by which the choice is
      // recognised below, so they must stay in step with that comparison.
      SavedGameMetadata baseMeta{name, "base", DateTime::UtcNow(), true};
      SavedGameMetadata unmergedMeta{name, "unmerged", DateTime::UtcNow(), true};
      Resolver resolver;
      if (onConflict) onConflict(resolver, baseMeta, base, unmergedMeta, unmerged);
      // Only the unmerged copy needs writing. Choosing the base, or nothing at all, leaves the
      // file as it was.
      if (resolver.chosen() && *resolver.chosen() == "unmerged") {
        Storage::WriteTextAtomic(SlotPath(name), std::string(unmerged.begin(), unmerged.end()));
      }
    }
    if (done) done(SavedGameRequestStatus::Success, slot);
  });
}

void LocalGameServices::ReadBinaryData(const SavedGameMetadata& slot,
                                       std::function<void(SavedGameRequestStatus, SavedGameBytes)> done) {
  // The name is copied because the caller's slot may no longer exist when the posted work runs.
  std::string name = slot.filename;
  PostToMainThread([name, done = std::move(done)] {
    if (!ValidSlotName(name)) {
      if (done) done(SavedGameRequestStatus::BadInputError, {});
      return;
    }
    auto stored = Storage::ReadText(SlotPath(name));
    SavedGameBytes bytes;
    // Without stored text the result is empty bytes with Success, so a new slot reads as empty
    // rather than as an error.
    if (stored.text) bytes.assign(stored.text->begin(), stored.text->end());
    if (done) done(SavedGameRequestStatus::Success, std::move(bytes));
  });
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& slot, std::string description, SavedGameBytes data,
                                     std::function<void(SavedGameRequestStatus, SavedGameMetadata)> done) {
  // The returned metadata carries the new description and the time of the call, and marks the slot
  // as closed.
  SavedGameMetadata updated{slot.filename, std::move(description), DateTime::UtcNow(), false};
  PostToMainThread([updated, data = std::move(data), done = std::move(done)] {
    if (!ValidSlotName(updated.filename)) {
      if (done) done(SavedGameRequestStatus::BadInputError, updated);
      return;
    }
    auto result = Storage::WriteTextAtomic(SlotPath(updated.filename), std::string(data.begin(), data.end()));
    // A failed write reaches the caller as InternalError.
    if (done) done(result.ok ? SavedGameRequestStatus::Success : SavedGameRequestStatus::InternalError, updated);
  });
}

IGameServices& GameServices::Get() {
  auto& installed = Installed();
  // The local service is created on first use, also after a static reset or an install of null.
  if (!installed) installed = std::make_shared<LocalGameServices>();
  return *installed;
}

void GameServices::Install(std::shared_ptr<IGameServices> services) { Installed() = std::move(services); }

}  // namespace engine
