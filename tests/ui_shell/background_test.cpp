/*
 * Checks the moving backgrounds and the spotlight that follows an object, by running frames of a
 * simulated engine and reading back textures, offsets and positions. The fixture gives each test a
 * 1080 × 1920 screen, fresh player data and a canvas, and the journey level in that data decides
 * which texture and effect a background takes. Backgrounds are therefore made after the level is
 * set, and their results are read after frames have run. Motion is checked at 64 frames a second
 * with speeds whose products are exact in binary, which lets many comparisons be exact. The
 * spotlight tests extend the same fixture with a camera, a light and a shadow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "ui_shell/Background/LoopBackGround.h"
#include "ui_shell/Background/LoopingBackground.h"
#include "ui_shell/Background/Parallax.h"
#include "ui_shell/Background/ScrollerBG.h"
#include "ui_shell/Background/ScrollingBackground.h"
#include "ui_shell/Background/SpotLightPos.h"
#include "ui_shell/Sound/SoundCommand.h"
#include "ui_shell/Sound/SoundManager.h"

using namespace OrvaneTeam;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// 1/64 s frames keep the sums exact.
constexpr double kFps = 64;

// Each call builds new textures, so comparing against a second call's list works by what a texture
// holds, not by which object it is.
std::vector<engine::Texture> Textures(int count) {
  std::vector<engine::Texture> out;
  for (int i = 0; i < count; ++i) out.emplace_back("Bg" + std::to_string(i), 1024, 512);
  return out;
}

struct BackgroundTest : ::testing::Test {
  engine::testing::Harness h;
  engine::Canvas* canvas = nullptr;

  void SetUp() override {
    // Half of this size, 540 × 960, is the canvas centre that the spotlight test subtracts from
    // screen points.
    engine::Screen::SetResolution(1080, 1920);
    PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<engine::RectTransform>();
    canvas = c->AddComponent<engine::Canvas>();
    // Instances of this template carry the name "BgFx(Clone)", which Effects() searches for; the
    // two names must change together.
    engine::Templates::Register("BgFx", [](GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<engine::Image>();
    });
  }

  // Call this before making a background, since the level is read when the background starts up.
  void SetLevel(int level) { PlayerData::storageData->JourneyLevel = level; }

  // The object is active from the start, so its fields are filled after the component is added.
  // That is early enough as long as no frame runs before this returns.
  ScrollingBackground* MakeScrolling(int textures, std::vector<engine::Ref<GameObject>> fx = {}) {
    GameObject* go = GameObject::Create("HomeBg");
    go->AddComponent<engine::Renderer>();
    auto* bg = go->AddComponent<ScrollingBackground>();
    bg->listSprite = Textures(textures);
    bg->fx_bg = std::move(fx);
    bg->canvas = canvas;
    return bg;
  }
  // Made inactive so that the scene data is in place when it wakes, as a scene builder does.
  LoopingBackground* MakeLooping(int textures) {
    GameObject* go = GameObject::Create("LoopBg");
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::RawImage>();
    auto* bg = go->AddComponent<LoopingBackground>();
    bg->listSprite = Textures(textures);
    go->SetActive(true);
    return bg;
  }
  // Effects instantiated under the canvas.
  std::vector<GameObject*> Effects() {
    // Looks at direct children of the canvas only and includes inactive ones, so an effect that is
    // blinked off still counts.
    std::vector<GameObject*> out;
    for (engine::Transform* t : canvas->transform().children())
      if (t->gameObject().name() == "BgFx(Clone)") out.push_back(&t->gameObject());
    return out;
  }
};

TEST_F(BackgroundTest, JourneyLevelPicksTheTextures) {
  struct Case {
    int level, textures, scrolling, looping;
  };
  // The two backgrounds choose differently. The scrolling one wraps round: level 5 with 4 textures
  // gives (5 - 1) mod 4 = 0. The looping one matches level - 2 held between 0 and the last index:
  // level 5 gives 3, level 1 gives 0, and level 7 with 3 textures stops at 2.
  const Case cases[] = {{1, 2, 0, 0}, {2, 2, 1, 0}, {5, 4, 0, 3}, {3, 3, 2, 1}, {7, 3, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.textures << " textures");
    SetLevel(c.level);
    ScrollingBackground* scrolling = MakeScrolling(c.textures);
    LoopingBackground* looping = MakeLooping(c.textures);
    h.RunFrames(1);
    ASSERT_TRUE(scrolling->mat);
    // The background must hold the renderer's own material; changing a separate one would not show
    // on screen.
    EXPECT_EQ(scrolling->mat, scrolling->GetComponent<engine::Renderer>()->material());
    EXPECT_EQ(scrolling->mat->mainTexture(), Textures(c.textures)[c.scrolling]);
    EXPECT_EQ(looping->rawImage->texture(), Textures(c.textures)[c.looping]);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "Background for journey level: " + std::to_string(c.level)));
  }
}

TEST_F(BackgroundTest, ScrollingBackgroundStartsTheHomeMusicScrollsAndFacesTheCamera) {
  GameObject* soundGo = GameObject::Create("SoundManager");
  GameObject* musicGo = GameObject::Create("Music", &soundGo->transform());
  // The sound manager and its home clip are in place before the background's first frame, because
  // the background asks for the music as it starts.
  auto* sound = soundGo->AddComponent<SoundManager>();
  sound->musicSource = musicGo->AddComponent<engine::AudioSource>();
  sound->musicMain.push_back(engine::AudioClipLibrary::Get(SoundCommand::HOMEMUSIC));

  GameObject* camGo = GameObject::Create("Camera");
  camGo->transform().SetEulerAngles({20, 30, 0});
  ScrollingBackground* bg = MakeScrolling(1);
  bg->Speed = 2;
  bg->cameraTransform = &camGo->transform();
  // 64 frames at 64 a second make exactly one second.
  h.RunFrames(64, kFps);

  ASSERT_EQ(engine::AudioLog::Count(SoundCommand::HOMEMUSIC, engine::AudioEvent::Kind::Play), 1);
  EXPECT_TRUE(engine::AudioLog::ForClip(SoundCommand::HOMEMUSIC).back().loop);
  EXPECT_NEAR(bg->offset, 0.2f, 1e-5f);  // Speed × 1 s ÷ 10
  EXPECT_EQ(bg->mat->GetTextureOffset("_MainTex"), (Vector2{bg->offset, 0}));
  // Compares the angle between the rotations, since one rotation can be written as several sets of
  // Euler angles.
  EXPECT_LT(engine::Quaternion::Angle(bg->transform().rotation(), engine::Quaternion::Euler(70, 150, 0)), 0.01f);
}

TEST_F(BackgroundTest, TheLevelsEffectBlinksEveryThreeSecondsAndOtherLevelsHaveNone) {
  engine::Ref<GameObject> fx = engine::Templates::Get("BgFx");
  // Texture 0 has an unset effect, texture 1 has one, texture 2 lies beyond the effect list.
  struct Case {
    int level;
    bool hasEffect;
  };
  // Level n uses texture n - 1 and the effect at the same index. Level 2 finds the effect at index
  // 1, level 1 finds the null at index 0, and level 3 asks for index 2 of a list of two.
  for (Case c : {Case{2, true}, Case{1, false}, Case{3, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    h.ClearLogs();
    SetLevel(c.level);
    ScrollingBackground* bg = MakeScrolling(3, {nullptr, fx});
    h.RunFrames(1, kFps);
    if (!c.hasEffect) {
      EXPECT_FALSE(bg->currentFX);
      EXPECT_FALSE(bg->IsInvoking("ToggleFX"));
      // Seven seconds would cover two toggles, at 3 and 6 s, so a blink started by mistake would
      // have shown itself.
      h.RunFor(7, kFps);
      EXPECT_TRUE(Effects().empty());
      engine::Object::Destroy(&bg->gameObject());
      continue;
    }
    ASSERT_TRUE(bg->currentFX);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0], bg->currentFX.get());
    EXPECT_TRUE(bg->currentFX->activeSelf());
    // With the first frame this comes to about 2.92 s, just short of the first toggle. The
    // following runs reach about 3.12, 6.12 and 9.12 s, each just past another toggle.
    h.RunFor(2.9, kFps);
    EXPECT_TRUE(bg->currentFX->activeSelf()) << "first toggle after 3 s";
    h.RunFor(0.2, kFps);
    EXPECT_FALSE(bg->currentFX->activeSelf());
    h.RunFor(3, kFps);
    EXPECT_TRUE(bg->currentFX->activeSelf());
    h.RunFor(3, kFps);
    EXPECT_FALSE(bg->currentFX->activeSelf());
    // The effect hangs under the canvas, not under the background, so it is destroyed separately.
    engine::Object::Destroy(bg->currentFX.get());
    engine::Object::Destroy(&bg->gameObject());
    // Lets the destruction take effect; otherwise the next case would still count this effect
    // under the canvas.
    h.RunFrames(1, kFps);
  }
}

TEST_F(BackgroundTest, LoopBackGroundResetsBothCopiesWhenTheSecondReachesTheFirstsStart) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  first->transform().SetPosition({0, 5, 1});
  second->transform().SetPosition({10, 5, 1});
  // One component on the first copy moves both copies.
  auto* loop = first->AddComponent<LoopBackGround>();
  loop->secondBackground = &second->transform();
  loop->speed = 8;  // 0.125 a frame: the second copy lands exactly on 0 on frame 80

  // 79 frames of 0.125 are 9.875 units: the first copy goes from 0 to -9.875 and the second from
  // 10 to 0.125, one step before the reset.
  h.RunFrames(79, kFps);
  EXPECT_EQ(first->transform().position(), (Vector3{-9.875f, 5, 1}));
  EXPECT_EQ(second->transform().position(), (Vector3{0.125f, 5, 1}));
  h.RunFrames(1, kFps);
  EXPECT_EQ(first->transform().position(), (Vector3{0, 5, 1}));
  EXPECT_EQ(second->transform().position(), (Vector3{10, 5, 1}));
  h.RunFrames(1, kFps);
  EXPECT_EQ(second->transform().position(), (Vector3{9.875f, 5, 1}));

  // A step that passes the start resets too.
  loop->speed = 24 * 64;  // 24 units a frame
  // The second copy would go from 9.875 to -14.125 without ever standing on 0, so the reset has to
  // test for reaching or passing the start, not for equality.
  h.RunFrames(1, kFps);
  EXPECT_EQ(first->transform().position(), (Vector3{0, 5, 1}));
  EXPECT_EQ(second->transform().position(), (Vector3{10, 5, 1}));
}

TEST_F(BackgroundTest, TextureScrollersMoveBySpeedTimesTime) {
  GameObject* p = GameObject::Create("Parallax");
  auto* renderer = p->AddComponent<engine::Renderer>();
  auto* parallax = p->AddComponent<Parallax>();
  parallax->speed = 0.5f;

  GameObject* s = GameObject::Create("Scroller");
  s->AddComponent<engine::RectTransform>();
  auto* raw = s->AddComponent<engine::RawImage>();
  // A width of 2 differs from the default, which shows that scrolling moves the rectangle and
  // keeps its size.
  raw->SetUvRect({0, 0, 2, 1});
  auto* scroller = s->AddComponent<ScrollerBG>();
  scroller->_img = raw;
  scroller->_x = 0.25f;
  scroller->_y = -0.5f;

  LoopingBackground* looping = MakeLooping(2);
  looping->scrollSpeed = {0.125f, 0.25f};

  h.RunFrames(128, kFps);  // 2 s
  EXPECT_EQ(parallax->mat, renderer->material());
  // 0.5 × 2 s gives 1.0, and the distance is not wrapped back to 0 at a whole texture width.
  EXPECT_FLOAT_EQ(parallax->distance, 1.0f);
  EXPECT_EQ(renderer->material()->GetTextureOffset("_MainTex"), (Vector2{1.0f, 0}));
  // 0.25 × 2 s and -0.5 × 2 s give the new corner; a negative speed runs the other way and may
  // leave the range 0 to 1.
  EXPECT_EQ(raw->uvRect(), (engine::Rect{0.5f, -1.0f, 2, 1}));
  EXPECT_EQ(looping->rawImage->uvRect(), (engine::Rect{0.25f, 0.5f, 1, 1}));
}

struct SpotLightTest : BackgroundTest {
  engine::Camera* cam = nullptr;
  GameObject* target = nullptr;
  SpotLightPos* spot = nullptr;
  engine::RectTransform* light = nullptr;
  engine::RectTransform* shadow = nullptr;

  // Each test calls this itself, after any change it needs to the canvas, such as the switch to
  // world space.
  void Build() {
    GameObject* camGo = GameObject::Create("Main Camera");
    // The spotlight is given no camera, so this tag is what lets it find the main one.
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 0, -10});
    cam = camGo->AddComponent<engine::Camera>();
    light = GameObject::Create("Spotlight", &canvas->transform())->AddComponent<engine::RectTransform>();
    shadow = GameObject::Create("Shadow", &canvas->transform())->AddComponent<engine::RectTransform>();
    target = GameObject::Create("Hero");
    spot = target->AddComponent<SpotLightPos>();
    spot->spotlight = &light->gameObject();
    spot->spotlightShadow = &shadow->gameObject();
    spot->parentCanvas = canvas;
  }
  // Allows 0.01 of rounding in x and y, but the depth must be exactly 0 and the shadow must stand
  // exactly where the light does.
  void ExpectBothAt(Vector2 p) {
    EXPECT_NEAR(light->localPosition().x, p.x, 1e-2f);
    EXPECT_NEAR(light->localPosition().y, p.y, 1e-2f);
    EXPECT_EQ(light->localPosition().z, 0);
    EXPECT_EQ(shadow->localPosition(), light->localPosition());
  }
};

TEST_F(SpotLightTest, FollowsTheObjectOnAScreenCanvasAndKeepsItsPlaceWithoutAScreenPoint) {
  Build();
  target->transform().SetPosition({1, 2, 0});
  h.RunFrames(1);
  EXPECT_EQ(spot->mainCamera.get(), cam) << "the main camera when none is set";
  Vector3 s = cam->WorldToScreenPoint({1, 2, 0});
  ExpectBothAt({s.x - 540, s.y - 960});  // the canvas's centre is its pivot

  // At z = -10 the hero has no depth in front of the camera, so its projection would divide by 0.
  // The light keeps the place worked out for the earlier position.
  target->transform().SetPosition({4, 1, -10});  // in the camera's own plane
  h.RunFrames(1);
  ExpectBothAt({s.x - 540, s.y - 960});
}

TEST_F(SpotLightTest, OnAWorldCanvasKeepsItsPlaceWhenTheCanvasPlaneIsBehindTheCamera) {
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  auto* rt = dynamic_cast<engine::RectTransform*>(&canvas->transform());
  // With a scale of 1 and the canvas at the origin, local positions on it equal world positions,
  // so the expected point can be written in world units.
  rt->SetLocalScale({1, 1, 1});
  rt->SetPosition({0, 0, 0});
  Build();
  // The hero is 20 units ahead of the camera and the canvas 10, so the ray crosses the canvas at
  // half of (3, -2).
  target->transform().SetPosition({3, -2, 10});
  h.RunFrames(1);
  ExpectBothAt({1.5f, -1.0f});  // the camera's ray to the hero meets the canvas half way

  // The canvas now lies at z = -20, behind the camera at -10, and a ray going forward never meets
  // it. The hero moves as well, so an unchanged light shows that no new place was taken.
  rt->SetPosition({0, 0, -20});
  target->transform().SetPosition({0, 1, 10});
  h.RunFrames(1);
  ExpectBothAt({1.5f, -1.0f});
}

}  // namespace
