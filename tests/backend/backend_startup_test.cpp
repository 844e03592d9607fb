#include <gtest/gtest.h>

#include <vector>

#include "backend/Startup/InitManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "foundation/SceneManager/ScenesManagement.h"

namespace {

// The persistent scene switcher appears at a chosen frame; the "Services" scene records the frame it is built.
struct Bootstrap {
  int switcherAtFrame = 0;
  std::vector<int> servicesBuiltAtFrames;
  void Run(engine::testing::Harness& h, int frames) {
    engine::SceneManager::Register("Services",
                                   [this](engine::Scene&) { servicesBuiltAtFrames.push_back(engine::Time::frameCount()); });
    engine::GameObject::Create("Init")->AddComponent<InitManager>();
    for (int i = 0; i < frames; ++i) {
      if (engine::Time::frameCount() == switcherAtFrame) engine::GameObject::Create("Scenes")->AddComponent<ScenesManagement>();
      h.RunFrames(1);
    }
  }
};

TEST(BackendInitManager, OpensTheServicesSceneOnceTheFrameAfterTheSwitcherIsFound) {
  struct Case {
    int switcherAtFrame;
    int expectedBuildFrame;  // the load requested in one frame is built at the start of the next
  };
  // InitManager starts on frame 1.
  for (const Case c : {Case{0, 3}, Case{4, 7}}) {
    engine::testing::Harness h;
    Bootstrap boot{c.switcherAtFrame, {}};
    boot.Run(h, 12);
    EXPECT_EQ(boot.servicesBuiltAtFrames, std::vector<int>{c.expectedBuildFrame}) << c.switcherAtFrame;
  }
}

TEST(BackendInitManager, KeepsWaitingWhileThereIsNoSwitcher) {
  engine::testing::Harness h;
  Bootstrap boot{-1, {}};
  boot.Run(h, 8);
  EXPECT_TRUE(boot.servicesBuiltAtFrames.empty());
}

}  // namespace
