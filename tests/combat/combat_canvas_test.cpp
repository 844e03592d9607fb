#include "combat_fixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace combat_test;

// An actor's own canvases are seen through the main camera from its start; a canvas keeps no dead camera.
TEST(CombatCanvas, AnActorsCanvasesTakeTheMainCamera) {
  engine::testing::Harness h;
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  ActorController* actor = MakeActor(false, {0, 0, 0});
  auto* bars = engine::GameObject::Create("Bars", &actor->transform());
  auto* canvas = bars->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  h.RunFrames(1);
  EXPECT_EQ(canvas->worldCamera(), camera);

  engine::Object::Destroy(cameraObject);
  h.RunFrames(1);
  EXPECT_EQ(canvas->worldCamera(), nullptr);
}

}  // namespace
