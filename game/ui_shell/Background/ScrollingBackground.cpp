/*
 * Sets up the home backdrop in Start, then turns and scrolls it every frame. The same texture
 * index selects both the picture and its optional effect, which ToggleFX then switches on a timer.
 */
#include "ui_shell/Background/ScrollingBackground.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "ui_shell/Background/BackgroundLevel.h"
#include "ui_shell/Sound/SoundCommand.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

void ScrollingBackground::Start() {
  if (SoundManager::instance) SoundManager::instance->PlayMusic(SoundCommand::HOMEMUSIC, true);
  int level = BackgroundLevel::JourneyLevel();
  engine::Debug::Log(fmt::format("Background for journey level: {}", level));

  auto* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) {
    engine::Debug::LogWarning(fmt::format("ScrollingBackground on \"{}\" has no renderer", gameObject().name()));
    return;
  }
  mat = renderer->material();
  if (listSprite.empty()) return;
  // Level 1 takes the first texture; with four textures, level 5 wraps round to it again.
  std::size_t index = BackgroundLevel::TextureIndex(level - 1, listSprite.size());
  mat->SetMainTexture(listSprite[index]);

  // fx_bg may be shorter than listSprite, so the index is checked against it separately.
  if (index >= fx_bg.size() || !fx_bg[index]) return;
  engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
  engine::GameObject* fx = engine::Instantiate(fx_bg[index].get(), parent);
  if (fx == nullptr) return;
  currentFX = fx;
  fx->SetActive(true);
  InvokeRepeating("ToggleFX", [this] { ToggleFX(); }, kToggleInterval, kToggleInterval);
}

void ScrollingBackground::Update() {
  if (cameraTransform) {
    engine::Vector3 cam = cameraTransform->eulerAngles();
    // A camera pitched 30 degrees with no yaw gives the backdrop a rotation of (60, 180, 0).
    transform().SetRotation(engine::Quaternion::Euler(90 - cam.x, 180 - cam.y, 0));
  }
  // Speed is in tenths of a texture unit per second: 2 moves the texture 0.2 units each second.
  offset += Speed * engine::Time::deltaTime() / 10;
  if (mat) mat->SetTextureOffset(engine::Material::kMainTex, {offset, 0});
}

void ScrollingBackground::ToggleFX() {
  if (currentFX) currentFX->SetActive(!currentFX->activeSelf());
}

}  // namespace OrvaneTeam
