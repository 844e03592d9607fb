/*
 * On each enable, asks the events manager for the current landscape and puts the matching picture
 * on the sprite renderer. Any missing part is logged and leaves the renderer as it was.
 */
#include "journey/Rooms/EnvironmentRendererTexture.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "journey/Events/EventsManager.h"

namespace OrvaneTeam {

void EnvironmentRendererTexture::OnEnable() {
  // A renderer set beforehand wins; one found here is kept for later enables.
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
  // Before the run driver exists (or has chosen) the landscape is the driver's default.
  const EventsManager* driver = EventsManager::GetInstance();
  const EnvironmentType landscape = driver ? driver->GetEnvironmentType() : EnvironmentType::Village;
  auto entry = environmentObjects.find(landscape);
  // The map need not cover every landscape, so the lookup is checked before the iterator is used.
  if (entry == environmentObjects.end()) {
    engine::Debug::LogError(fmt::format("Missing sprite environment of {0} in {1}", engine::EnumToString(landscape),
                                        gameObject().name()));
    return;
  }
  if (!spriteRenderer) {
    engine::Debug::LogError(fmt::format("No sprite renderer for the landscape picture in {0}", gameObject().name()));
    return;
  }
  spriteRenderer->SetSprite(entry->second);
}

}  // namespace OrvaneTeam
