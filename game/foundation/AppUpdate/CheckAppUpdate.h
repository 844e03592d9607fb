#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

// The start-up's store check: asks the in-app update service whether a newer version is published and, if
// one is, flags the game context and puts up the update prompt, whose one button opens the store page. An
// answer that has not come within 2 s of real time lets start-up go on; a late answer changes nothing.
class CheckAppUpdate {
 public:
  static constexpr double kTimeoutSeconds = 2.0;
  static constexpr const char* kUpdateText =
      "The new version is available. \r\nPlease update to the \r\nlatest version and log in again.";
  static constexpr const char* kStorePagePath = "store/apps/details";

  // Shows the update prompt with its text and its button action. Without one, the prompt panel
  // GoogleLoginPanel is shown over the current panels of the scene's HUD.
  using PromptHandler = std::function<void(const std::string& text, std::function<void()> buttonAction)>;
  static void SetPromptHandler(PromptHandler handler);

  // The routine run to its end by the game context; `onUpdateAvailable` runs when an update is published.
  static engine::Routine CheckNewAppUpdateRoutine(std::function<void()> onUpdateAvailable);
  // The same for a context object with a `haveNewUpdate` flag, which is set while the context still exists.
  template <class TContext>
  static engine::Routine CheckNewAppUpdateRoutine(TContext* gameContext) {
    engine::Ref<TContext> context(gameContext);
    return CheckNewAppUpdateRoutine(std::function<void()>([context] {
      if (TContext* c = context.get()) c->haveNewUpdate = true;
    }));
  }

  // Opens "<store host>/store/apps/details?id=<package identifier>".
  static void OpenPlayStorePage();
  static std::string PlayStorePageUrl();
};

}  // namespace OrvaneTeam
