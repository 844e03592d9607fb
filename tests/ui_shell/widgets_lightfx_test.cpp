#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui_shell/LightFx.h"

using OrvaneTeam::LightFx;

namespace {

// The ray's angle about z, 0 to 360.
float Angle(const engine::GameObject& go) { return go.transform().localEulerAngles().z; }

void ExpectAngle(const engine::GameObject& go, float expected) {
  float d = std::fmod(std::fabs(Angle(go) - expected), 360.0f);
  EXPECT_LT(std::min(d, 360.0f - d), 0.5f) << "angle " << Angle(go) << ", expected " << expected;
}

TEST(WidgetsLightFx, TurnsInRealTimeEndlesslyWithOneRotationAcrossDisables) {
  engine::testing::Harness h;
  engine::Time::SetTimeScale(0);  // real time: it turns while the game is paused
  engine::GameObject* go = engine::GameObject::Create("LightRay");
  go->AddComponent<engine::RectTransform>();
  auto* fx = go->AddComponent<LightFx>();
  ASSERT_TRUE(fx->_rotateTween);
  const int tweens = engine::Tween::ActiveCount();

  h.RunFor(1);
  ExpectAngle(*go, 90);
  go->SetActive(false);  // keeps running while hidden
  h.RunFor(1);
  ExpectAngle(*go, 180);
  go->SetActive(true);  // the same rotation, not a new one from 0
  fx->SetEnabled(false);
  fx->SetEnabled(true);
  EXPECT_EQ(engine::Tween::ActiveCount(), tweens);
  h.RunFor(0.5);
  ExpectAngle(*go, 225);
  h.RunFor(2.5);  // past 360: the next turn starts again from 0
  ExpectAngle(*go, 90);
  EXPECT_GE(fx->_rotateTween.CompletedLoops(), 1);
  EXPECT_TRUE(fx->_rotateTween.IsPlaying());

  engine::Object::Destroy(go);
  h.RunFrames(2);
  EXPECT_EQ(engine::Tween::ActiveCount(), tweens - 1) << "the rotation ends with its ray";
  engine::Time::SetTimeScale(1);
}

}  // namespace
