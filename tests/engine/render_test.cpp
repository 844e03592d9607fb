/*
 * Checks camera choice, screen-to-world conversion, materials, sprite renderers and textures
 * through their public calls, with a harness to advance frames. The fixture sets the screen to
 * 1080 by 1920 before a test body runs, so expected pixels can be written as plain numbers: the
 * centre is (540, 960) and y grows upwards. Projection is first pinned against known points and
 * then supplies the screen points for the ray and rectangle tests, so an error in it shows up
 * there too. The camera choice test depends on the order in which cameras are enabled, so its
 * steps cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

struct RenderTest : ::testing::Test {
  engine::testing::Harness h;
  void SetUp() override { engine::Screen::SetResolution(1080, 1920); }

  // With the default tag the new camera is a candidate for Camera::main(); pass another tag to
  // keep it out. The camera is a component of the new object, so tests reach that object through
  // gameObject() to deactivate or destroy it.
  static Camera* MakeCamera(const char* name, Vector3 position, const char* tag = Camera::kMainCameraTag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(position);
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  MakeCamera("Untagged", {}, "Untagged");
  Camera* off = MakeCamera("Off", {});
  // Disabled before the others exist, so it is older than both and would win if age alone decided.
  off->SetEnabled(false);
  Camera* first = MakeCamera("First", {});
  Camera* second = MakeCamera("Second", {});
  EXPECT_EQ(Camera::main(), first);

  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  first->gameObject().SetActive(true);  // enabled again, now after the second
  EXPECT_EQ(Camera::main(), second);

  engine::Object::Destroy(&second->gameObject());
  // Destroy takes effect when the frame runs, so the lookup is checked after one frame.
  h.RunFrames(1);
  EXPECT_EQ(Camera::main(), first);
  // Enabled while another camera is still on, then left as the sole candidate by the next line.
  off->SetEnabled(true);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), off);
  off->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// Screen 1080 × 1920 (aspect 0.5625); the camera sits 10 units in front of the origin, looking along +z.
TEST_F(RenderTest, ProjectionsPutTheVisibleEdgesOnTheScreenEdges) {
  Camera* cam = MakeCamera("Cam", {0, 0, -10});
  const float tan30 = std::tan(30.0f * engine::Mathf::Deg2Rad);
  // World is in units. Screen holds pixels in x and y and the depth along the view axis in z,
  // which is negative behind the camera.
  struct Case {
    bool orthographic;
    Vector3 world;
    Vector3 screen;
  };
  const Case cases[] = {
      {false, {0, 0, 0}, {540, 960, 10}},
      {false, {0, 10 * tan30, 0}, {540, 1920, 10}},                   // top edge at fov/2
      {false, {-10 * tan30 * 0.5625f, 0, 0}, {0, 960, 10}},           // left edge
      {false, {0, 20 * tan30, 10}, {540, 1920, 20}},                  // twice as far, twice as high
      {false, {0, 10 * tan30, -20}, {540, 0, -10}},                   // behind: mirrored
      {true, {0, 5, 0}, {540, 1920, 10}},                             // half height = orthographicSize
      {true, {5 * 0.5625f, -5, 30}, {1080, 0, 40}},                   // depth does not shrink
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z << " ortho "
                                    << c.orthographic);
    // One camera serves both modes, so the mode is set for each case before projecting.
    cam->SetOrthographic(c.orthographic);
    // Results run up to 1920, where neighbouring floats are about 0.0001 apart, so 0.01 leaves
    // room for several rounding steps.
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
  }

  // The camera's own pose counts: turned to look along +x, a point 10 units along x is in the centre.
  cam->SetOrthographic(false);
  // Back at the origin, so that the point 10 units along x lies at depth 10 once the camera is
  // turned.
  cam->transform().SetPosition({0, 0, 0});
  cam->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {540, 960, 10});

  // A point in a perspective camera's own plane has no screen point.
  Vector3 flat = cam->WorldToScreenPoint({0, 3, 0});
  // NaN compares unequal even to itself, so the result has to be tested with isnan and not with an
  // expected vector.
  EXPECT_TRUE(std::isnan(flat.x) && std::isnan(flat.y));
}

TEST_F(RenderTest, ScreenPointToRayRunsBackThroughTheProjectedPoint) {
  Camera* cam = MakeCamera("Cam", {2, 1, -10});
  // Turned about all three axes, so that an error in a single axis or in their order cannot cancel
  // out.
  cam->transform().SetRotation(engine::Quaternion::Euler(10, -20, 5));
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -2, 5}, Vector3{-4, 6, 12}}) {
      Vector3 s = cam->WorldToScreenPoint(world);
      engine::Ray ray = cam->ScreenPointToRay({s.x, s.y});
      // The dot product gives the distance along the ray to the spot nearest the world point,
      // given a direction of length one. If the ray passes through the point, stepping that far
      // must land on it.
      float along = Vector3::Dot(world - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 1e-3f);
    }
  }
}

TEST_F(RenderTest, ScreenPointMeetsAWorldSpaceRectangleOnlyInFrontOfTheCamera) {
  Camera* cam = MakeCamera("Cam", {0, 0, -10});
  GameObject* board = GameObject::Create("Board");
  auto* rect = board->AddComponent<engine::RectTransform>();
  rect->SetPosition({1, 1, 0});
  // Built from a known world point: (3, -2, 0) seen from a rectangle at (1, 1, 0) must come back
  // as (2, -3).
  Vector3 s = cam->WorldToScreenPoint({3, -2, 0});
  Vector2 local{99, 99};
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {s.x, s.y}, cam, local));
  EXPECT_NEAR(local.x, 2, 1e-3f);
  EXPECT_NEAR(local.y, -3, 1e-3f);

  // Without a camera, screen pixels are world units (overlay canvases).
  ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {5, 7}, nullptr, local));
  EXPECT_EQ(local, (Vector2{4, 6}));

  const Vector2 centre{540, 960};
  // Reset to a value no conversion here would give, so the check after the three failures can tell
  // that none of them wrote to it.
  local = {99, 99};
  // The rectangle now lies in the plane x = 1, while the ray through the screen centre runs along
  // z at x = 0, so the two are parallel and never meet.
  rect->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // seen edge-on
  EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, centre, cam, local));
  rect->SetRotation(engine::Quaternion::identity());
  // The plane z = -20 would be met at a distance of -10 from the camera, which must not count as a
  // hit.
  rect->SetPosition({0, 0, -20});  // behind the camera
  EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, centre, cam, local));
  float nan = std::nanf("");
  EXPECT_FALSE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {nan, nan}, nullptr, local));
  EXPECT_EQ(local, (Vector2{99, 99})) << "a failed conversion leaves the point alone";
}

TEST_F(RenderTest, MaterialsKeepTexturesAndOffsetsPerPropertyAndRenderer) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* ra = a->AddComponent<engine::Renderer>();
  auto* rb = b->AddComponent<engine::Renderer>();
  ASSERT_NE(ra->material(), rb->material()) << "each renderer starts with its own material";

  engine::Material& m = *ra->material();
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2{});
  EXPECT_FALSE(m.mainTexture());
  m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
  m.SetTextureOffset("_DetailTex", {3, 4});
  // Set after the offset, so the following check also shows that assigning a texture leaves the
  // offset as it was.
  m.SetMainTexture(engine::Texture("Sky", 512, 256));
  EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, 0.5f}));
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), (Vector2{3, 4}));
  EXPECT_EQ(m.GetTexture("_MainTex"), engine::Texture("Sky", 512, 256));
  // The second renderer still reads zero, so the writes above did not reach its material.
  EXPECT_EQ(rb->material()->GetTextureOffset("_MainTex"), Vector2{});

  // From here both renderers refer to one material, and the offset set through the first is
  // visible through the second.
  rb->SetMaterial(ra->material());
  EXPECT_EQ(rb->material()->mainTextureOffset(), (Vector2{0.25f, 0.5f}));
  // Null does not leave the renderer without a material: callers may go on using material()
  // afterwards.
  rb->SetMaterial(nullptr);
  ASSERT_NE(rb->material(), nullptr);
}

// A sprite renderer is a renderer: found as one, with a material of its own, and it shows one sprite or none.
TEST_F(RenderTest, SpriteRenderersAreRenderersThatShowOneSprite) {
  GameObject* go = GameObject::Create("Ground");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  // A lookup by the base type must find the derived component, and the very same object.
  EXPECT_EQ(go->GetComponent<engine::Renderer>(), sprite);
  EXPECT_NE(sprite->material(), nullptr);
  EXPECT_FALSE(sprite->sprite());
  EXPECT_EQ(sprite->spriteName(), "");
  EXPECT_EQ(sprite->color(), engine::Color::white());
  sprite->SetSprite(engine::Sprite{"Grass", 64, 32});
  sprite->SetColor(engine::Color::gray());
  sprite->SetEnabled(false);
  EXPECT_EQ(sprite->spriteName(), "Grass");
  EXPECT_EQ(sprite->color(), engine::Color::gray());
  EXPECT_FALSE(sprite->enabled());
  // With no sprite the name reads as an empty string, the same as before one was set.
  sprite->SetSprite(std::nullopt);
  EXPECT_EQ(sprite->spriteName(), "");
}

TEST_F(RenderTest, TexturesComeFromTheSpriteTableAndRawImagesShowAPartOfOne) {
  auto root = h.dataPath() / "content";
  std::filesystem::create_directories(root);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the store is pointed at the folder.
  std::ofstream(root / "sprites.json") << R"({"Clouds":{"width":256,"height":128}})";
  engine::ContentStore::SetRoot(root);
  EXPECT_EQ(engine::Texture::Find("Clouds"), engine::Texture("Clouds", 256, 128));
  // An unknown name gives a texture that tests false, not an error.
  EXPECT_FALSE(engine::Texture::Find("Nope"));

  GameObject* go = GameObject::Create("Raw");
  auto* rt = go->AddComponent<engine::RectTransform>();
  auto* raw = go->AddComponent<engine::RawImage>();
  EXPECT_EQ(raw->uvRect(), (engine::Rect{0, 0, 1, 1}));
  raw->SetTexture(engine::Texture::Find("Clouds"));
  // Arguments are x, y, width and height in fractions of the texture. Half of 256 is 128 and twice
  // 128 is 256, which gives the native size checked below.
  raw->SetUvRect({0.5f, 0, 0.5f, 2});
  raw->SetNativeSize();
  EXPECT_EQ(rt->size(), (Vector2{128, 256}));
}

}  // namespace
