/*
 * Adds sound, a scale bounce, pooled effects and a greyed-out state to the engine's button. Awake
 * records the resting scale and reads the optional DataButton settings that the later steps use.
 * Start hooks MultiAnimClick to the click event, which plays the sound, resets the scale and then
 * runs the bounce and click effect. Appear effects are played on both enabling and disabling.
 */
#include "ui_shell/ButtonBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/Pool/ParticleSystem.h"
#include "ui_shell/DataButton.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

// Shared by all buttons, so a click effect on one also holds back effects on the others for
// kVfxInterval.
engine::DateTime ButtonBase::_createVfxTime{};

namespace {
engine::StaticResetHook resetVfxTime{[] { ButtonBase::_createVfxTime = engine::DateTime{}; }};

// Restarts the effect's UI particle emitter, grouped under the effect object's id.
void RestartEmitter(engine::GameObject& effect) {
  if (auto* particles = effect.GetComponent<ParticleSystem>()) {
    particles->Stop();
    particles->Play();
  }
}

// Scale steps are compared with a small tolerance so that a bounce that comes back to the resting scale
// counts as at rest, not below it.
constexpr float kScaleEpsilon = 1e-4f;
}  // namespace

void ButtonBase::Awake() {
  Button::Awake();
  _transform = &transform();
  dataButton = GetComponent<DataButton>();
  // The scale found here counts as the resting one from now on. With the default 0.05, a resting
  // scale of 1 gives a bounce limit of 1.05.
  vtRoot = transform().localScale();
  float percent = dataButton ? dataButton->percentScale : 0.05f;
  vtBounce = vtRoot * (percent + 1);
  if (dataButton) {
    number = dataButton->number;
    Speed = dataButton->Speed;
    audioSpecial = dataButton->audioSpecial;
  }
  vtDurationScale = {0.02f, 0.02f, 0.02f};
  // The graphic may not be set yet, so a routine waits for it before saving the colour that
  // FakeInteractable restores.
  StartRoutine(GetChosenColor());
  if (dataButton && dataButton->buttonAppearVfx != nullptr) ObjectPoolExt::CreatePool(dataButton->buttonAppearVfx, 1);
}

void ButtonBase::Start() {
  onClick().AddListener(engine::Delegate<>(this, &ButtonBase::MultiAnimClick));
}

void ButtonBase::OnEnable() {
  if (dataButton && dataButton->buttonClickVfx != nullptr) ObjectPoolExt::CreatePool(dataButton->buttonClickVfx, 1);
  Button::OnEnable();
  // Undoes any scale left over from a bounce that was cut short when the button was disabled.
  transform().SetLocalScale(vtRoot);
  OnAppearFX(true);
}

void ButtonBase::OnDisable() {
  // While _onAppQuit is set, neither the base handling nor the effect runs.
  if (_onAppQuit) return;
  Button::OnDisable();
  OnAppearFX(false);
}

// Routines end with their host, so neither routine here checks that the button still exists after a wait.
engine::Routine ButtonBase::GetChosenColor() {
  while (targetGraphic() == nullptr) co_await engine::NextFrame{};
  chosenColor = targetGraphic()->color();
}

void ButtonBase::OnAppearFX(bool isEnable) {
  if (!dataButton || dataButton->buttonAppearVfx == nullptr) return;
  engine::GameObject* effect = nullptr;
  if (!ObjectPoolExt::Use(dataButton->buttonAppearVfx, 2.0f, effect) || effect == nullptr) return;
  engine::Transform* parent = transform().parent();
  if (isEnable && parent != nullptr && parent->gameObject().activeSelf())
    effect->transform().SetParent(&transform().root());
  // Set after any change of parent, so the effect ends up at the button's world position either
  // way.
  effect->transform().SetPosition(transform().position());
  RestartEmitter(*effect);
}

void ButtonBase::MultiAnimClick() {
  AudioClick();
  transform().SetLocalScale(vtRoot);
  OnClickFX();
}

void ButtonBase::AudioClick() {
  // A button greyed by FakeInteractable makes no tap sound, though the rest of the click handling
  // still runs.
  if (!fakeInteractable) return;
  SoundManager::PlayEffect(audioSpecial.empty() ? std::string(kTapSfx) : audioSpecial);
}

void ButtonBase::OnClickFX() {
  if (!IsInteractable()) return;
  // A tap during a bounce lets the running one continue instead of starting a second that would
  // also change the scale.
  if (!isAnimate) {
    if (hasScaleRoutine_) StopRoutine(ieScale_);
    hasScaleRoutine_ = false;
    if (isActiveAndEnabled()) {
      ieScale_ = StartRoutine(DoScaleAnim());
      hasScaleRoutine_ = ieScale_.valid();
    }
  }
  engine::DateTime now = PlayerData::TimeNow();
  if ((now - _createVfxTime).TotalSeconds() < kVfxInterval) return;
  _createVfxTime = now;
  if (!dataButton || dataButton->buttonClickVfx == nullptr) return;
  engine::GameObject* effect = nullptr;
  if (!ObjectPoolExt::Use(dataButton->buttonClickVfx, 0.5f, effect) || effect == nullptr) return;
  // Parented to the button with a zero local position, the effect stays centred on it and moves
  // with it.
  effect->transform().SetParent(&transform(), false);
  effect->transform().SetLocalPosition(engine::Vector3::zero());
  RestartEmitter(*effect);
}

engine::Routine ButtonBase::DoScaleAnim() {
  isAnimate = true;
  int count = number;
  float direction = 1;
  while (count > 0) {
    engine::Transform& t = transform();
    t.SetLocalScale(t.localScale() + vtDurationScale * (direction * Speed));
    if (t.localScale().x > vtBounce.x + kScaleEpsilon) {
      direction = -1;
    } else if (t.localScale().x < vtRoot.x - kScaleEpsilon) {
      --count;
      direction = 1;
    }
    co_await engine::WaitForEndOfFrame{};
  }
  isAnimate = false;
}

// Only the look and the response change here; the button's real interactable state is left alone,
// so taps still arrive and can trigger Shake.
void ButtonBase::FakeInteractable(bool isInteractable) {
  fakeInteractable = isInteractable;
  // Removing the old listener first means repeated calls with false never stack up several shakes;
  // handle 0 means none is attached.
  if (shakeHandle_ != 0) onClick().RemoveListener(shakeHandle_);
  shakeHandle_ = 0;
  engine::Graphic* graphic = targetGraphic();
  if (isInteractable) {
    if (graphic != nullptr) graphic->SetColor(chosenColor);
  } else {
    if (graphic != nullptr) graphic->SetColor(colorGrey);
    shakeHandle_ = onClick().AddListener(engine::Delegate<>(this, &ButtonBase::Shake));
  }
}

void ButtonBase::Shake() {
  engine::Transform& t = transform();
  t.SetLocalEulerAngles({0, 0, -20});
  engine::Ref<engine::Transform> target(&t);
  // Ten yoyo passes of 0.05 seconds take about half a second and finish back at -20 degrees, so
  // the rotation has to be reset on completion.
  engine::Tweens::LocalRotate(t, {0, 0, 20}, 0.05f)
      .SetLoops(10, engine::LoopType::Yoyo)
      .OnComplete([target] {
        // The tween may outlive the button, so the reference is checked before it is used.
        if (target) target->SetLocalRotation(engine::Quaternion{});
      });
}

}  // namespace OrvaneTeam
