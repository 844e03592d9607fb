/*
 * Checks that an animator fires clip events in time order, once each, whatever the frame lengths,
 * and that its states change as asked. A small controller built in code supplies the clips, states
 * and transitions, and a listener on the same object writes each event it hears into a shared
 * list. The tests step the runtime by exact frame times, then take and empty that list to compare
 * it. The final test leaves the fixture aside and loads controllers from JSON files, both good and
 * broken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

// Records the event before running the hook, so an event whose hook changes state or destroys the
// object is still in the list. The heard pointer must be set before the first event, as it is used
// without a check. The prefix tells two listeners on one object apart.
struct Listener : Behaviour, IAnimationEventReceiver {
  std::string prefix;
  Names* heard = nullptr;
  std::function<void(const AnimationEvent&)> then;
  void OnAnimationEvent(const AnimationEvent& e) override {
    heard->push_back(prefix + e.stringParameter);
    if (then) then(e);
  }
};

std::shared_ptr<const AnimatorController> TestController() {
  // The events of "loop" are listed out of time order, so the expected a, b, c, end depends on
  // them being sorted. Its "end" falls at 1.0, the same moment the next pass begins with "a", so
  // the end of a pass must be heard before the new start.
  std::vector<AnimationClip> clips{
      AnimationClip("loop", 1.0f, true, {{0.5f, "OnAnimEvent", "c"}, {0, "OnAnimEvent", "a"}, {0.25f, "OnAnimEvent", "b"}, {1.0f, "OnAnimEvent", "end"}}),
      AnimationClip("once", 0.6f, false, {{0.3f, "OnAnimEvent", "x"}, {0.6f, "OnAnimEvent", "y"}}),
      AnimationClip("wait", 0.5f, true),
      AnimationClip("swing", 0.6f, false, {{0.25f, "OnAnimEvent", "hit"}}),
  };
  // Wait and Swing form a cycle driven by WaitingAttack. Wait leaves as soon as it is false, while
  // Swing needs it true and must also reach its exit time, 1.0 of the clip's length, which is 0.6
  // s.
  std::vector<AnimatorState> states{
      {"Loop", "loop", 1.0f, {}},
      {"Once", "once", 1.0f, {}},
      {"Wait", "wait", 1.0f, {{"Swing", {{"WaitingAttack", false}}, false, 1.0f, 0.1f}}},
      {"Swing", "swing", 1.0f, {{"Wait", {{"WaitingAttack", true}}, true, 1.0f, 0.1f}}},
      {"Still", "", 1.0f, {}},
  };
  return std::make_shared<AnimatorController>("Test", clips, states,
                                              std::vector<AnimatorParameter>{{"WaitingAttack", true}}, "Loop");
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = GameObject::Create("model");
    animator = go->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(TestController());
    listener = go->AddComponent<Listener>();
    listener->heard = &heard;
  }
  // Empties the list as it returns it, so each check sees only the events since the previous one.
  Names Take() { return std::exchange(heard, {}); }

  engine::testing::Harness harness;
  Animator* animator = nullptr;
  Listener* listener = nullptr;
  Names heard;
};

TEST_F(AnimatorTest, EventsInTimeOrderNoneLostOrDoubledAcrossLongFrames) {
  struct Case {
    const char* name;
    const char* state;
    AnimatorUpdateMode mode;
    float speed;
    std::vector<double> frames;
    Names expected;
  };
  using M = AnimatorUpdateMode;
  // Most Loop cases add up to 1.3 s of clip time: one full pass, then "a" at 1.0 and "b" at 1.25.
  // The odd frames end at 0.25 and 1.0, right on events, which must be neither skipped nor
  // repeated. At speed 2 the first frame covers 2.0 s of clip, and the short second frame carries
  // it past the start of the third pass. For "Once", both events fall in the 5 s frame and the
  // held clip adds nothing afterwards.
  const Case cases[] = {
      {"many short frames", "Loop", M::Normal, 1, std::vector<double>(78, 1.0 / 60), {"a", "b", "c", "end", "a", "b"}},
      {"one long frame passes a loop", "Loop", M::Normal, 1, {1.3}, {"a", "b", "c", "end", "a", "b"}},
      {"odd frames", "Loop", M::Normal, 1, {0.1, 0.15, 0.26, 0.49, 0.3}, {"a", "b", "c", "end", "a", "b"}},
      {"speed 2 runs two loops", "Loop", M::Normal, 2, {1.0, 0.01}, {"a", "b", "c", "end", "a", "b", "c", "end", "a"}},
      {"speed 0 freezes", "Loop", M::Normal, 0, {1.0, 1.0}, {}},
      {"a held clip fires once", "Once", M::Normal, 1, {0.2, 5.0, 5.0}, {"x", "y"}},
      {"fixed step: long frames", "Loop", M::AnimatePhysics, 1, {0.3, 0.3, 0.3, 0.3, 0.1}, {"a", "b", "c", "end", "a", "b"}},
      {"unscaled time", "Loop", M::UnscaledTime, 1, {0.6}, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    animator->SetUpdateMode(c.mode);
    animator->SetSpeed(c.speed);
    // Play restarts the state from zero even if it is already current, so no case inherits the
    // position of the one before. The "a" at time 0 fires in the first step and not inside Play,
    // so Take here does not swallow it.
    animator->Play(c.state);
    Take();
    for (double f : c.frames) harness.runtime().Step(f);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(AnimatorTest, FrozenStateResumesWhereItStopped) {
  animator->SetUpdateMode(AnimatorUpdateMode::Normal);
  harness.runtime().Step(0.3);
  EXPECT_EQ(Take(), (Names{"a", "b"}));
  animator->SetSpeed(0);
  harness.runtime().Step(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().time, 0.3f, 1e-6f);
  animator->SetSpeed(1);
  // 0.3 + 0.3 brings the clip to 0.6, so only "c" at 0.5 is new. A restart would give "a" and "b"
  // again.
  harness.runtime().Step(0.3);
  EXPECT_EQ(Take(), (Names{"c"}));
}

TEST_F(AnimatorTest, BoolTransitionsPlayTheSwingAndComeBack) {
  animator->SetUpdateMode(AnimatorUpdateMode::Normal);
  animator->CrossFade("Wait", 0.1f);
  EXPECT_TRUE(animator->IsInTransition());
  harness.runtime().Step(1.0);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wait"));  // WaitingAttack is true by default
  // The hit itself meets the condition for going back. Without this hook WaitingAttack would stay
  // false and Swing would hold its last frame.
  listener->then = [&](const AnimationEvent&) { animator->SetBool("WaitingAttack", true); };
  animator->SetBool("WaitingAttack", false);
  harness.runtime().Step(0.1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Swing"));
  harness.runtime().Step(0.3);
  // Nothing was taken since the start of the test, so this also shows that Loop, left by the
  // cross-fade, fired no events while it was blended out.
  EXPECT_EQ(Take(), (Names{"hit"}));
  EXPECT_TRUE(animator->GetBool("WaitingAttack"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Swing"));  // exit time not reached
  harness.runtime().Step(0.3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wait"));
  // WaitingAttack is still true, so Wait does not start a second swing.
  harness.runtime().Step(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(AnimatorTest, PlayingFromAnEventStopsTheOldStatesEvents) {
  animator->SetUpdateMode(AnimatorUpdateMode::Normal);
  listener->then = [&](const AnimationEvent& e) {
    if (e.stringParameter == "b") animator->Play("Once");
  };
  harness.runtime().Step(0.9);  // "c" of Loop would come at 0.5: Loop was left at "b"
  // The switch happens at 0.25 with 0.65 s of the frame left, enough to reach "x" at 0.3 and "y"
  // at 0.6. Neither is heard, so the rest of the frame is not played into the new state.
  EXPECT_EQ(Take(), (Names{"a", "b"}));
  harness.runtime().Step(0.7);
  EXPECT_EQ(Take(), (Names{"x", "y"}));
  // The hook has to go first, or "b" would switch to Once again.
  listener->then = nullptr;
  animator->Play("Loop");
  animator->Play("Loop");  // playing the current state again restarts it
  harness.runtime().Step(0.1);
  EXPECT_EQ(Take(), (Names{"a"}));
}

TEST_F(AnimatorTest, ReceiversMissingNamesAndInactiveObjects) {
  animator->SetUpdateMode(AnimatorUpdateMode::Normal);
  auto* second = animator->gameObject().AddComponent<Listener>();
  second->prefix = "2:";
  second->heard = &heard;
  listener->then = [&](const AnimationEvent& e) {
    // Destruction waits for the end of the frame, so the second listener still hears "b". The
    // fixture's animator and listener must not be used after that step.
    if (e.stringParameter == "b") Object::Destroy(&animator->gameObject());
  };
  harness.runtime().Step(0.3);
  EXPECT_EQ(Take(), (Names{"a", "2:a", "b", "2:b"}));
  harness.runtime().Step(1);  // destroyed at the end of the last frame; nothing more, nothing crashes
  EXPECT_TRUE(Take().empty());

  auto* go = GameObject::Create("other");
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(TestController());
  a->SetUpdateMode(AnimatorUpdateMode::Normal);
  auto* l = go->AddComponent<Listener>();
  l->heard = &heard;
  // An unknown state logs a warning and leaves the current one playing.
  a->CrossFade("Nope", 0.1f);
  EXPECT_TRUE(harness.HasLog(LogLevel::Warning, "Nope"));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Loop"));
  EXPECT_FALSE(a->HasState("Nope"));
  a->SetBool("Missing", true);
  EXPECT_FALSE(a->GetBool("Missing"));
  EXPECT_TRUE(harness.HasLog(LogLevel::Warning, "Missing"));

  go->SetActive(false);
  a->Play("Once");  // an inactive model still changes state, and plays nothing until active
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Once"));
  harness.runtime().Step(1);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  harness.runtime().Step(1);
  // Hearing both events shows that the second spent inactive did not advance the clip, which is
  // only 0.6 s long.
  EXPECT_EQ(Take(), (Names{"x", "y"}));

  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  bare->Play("Idle");  // no controller: logged, nothing else
  EXPECT_TRUE(harness.HasLog(LogLevel::Warning, "no controller"));
  EXPECT_EQ(bare->GetCurrentAnimatorStateInfo().name, "");
}

TEST(AnimatorControllerTest, LoadsFromContentAndRefusesBrokenAssets) {
  engine::testing::Harness harness;
  auto root = harness.dataPath() / "content";
  std::filesystem::create_directories(root / "assets");
  ContentStore::SetRoot(root);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded. The assets folder must already exist.
  auto write = [&](const std::string& key, const std::string& text) { std::ofstream(root / "assets" / (key + ".json")) << text; };
  write("Knight", R"({"kind": "AnimatorController", "name": "Knight", "defaultState": "Idle",
    "parameters": [{"name": "WaitingAttack", "default": true}],
    "clips": [{"name": "idle", "length": 1.5, "loop": true},
              {"name": "attack1", "length": 0.8, "events": [{"time": 0.4, "string": "meleAttack"}]}],
    "states": [{"name": "meleAttack", "clip": "attack1",
                "transitions": [{"to": "Idle", "conditions": [{"parameter": "WaitingAttack", "value": true}], "hasExitTime": true}]},
               {"name": "Idle", "clip": "idle"}]})");
  // Each of these assets has a different fault: an unknown clip, an unknown transition target, the
  // wrong kind, and JSON that is cut short.
  write("BadClip", R"({"kind": "AnimatorController", "states": [{"name": "Idle", "clip": "nowhere"}]})");
  write("BadTarget", R"({"states": [{"name": "Idle", "transitions": [{"to": "Gone", "hasExitTime": true}]}]})");
  write("NotOne", R"({"kind": "Ability", "states": []})");
  write("Broken", R"({"states": [)");

  auto knight = AnimatorController::Load("Knight");
  ASSERT_NE(knight, nullptr);
  // A second load returns the same shared controller, not a new copy.
  EXPECT_EQ(knight, AnimatorController::Load("Knight"));
  EXPECT_EQ(knight->defaultState(), "Idle");
  ASSERT_EQ(knight->animationClips().size(), 2u);
  EXPECT_EQ(knight->animationClips()[1].name(), "attack1");
  EXPECT_FLOAT_EQ(knight->animationClips()[1].length(), 0.8f);
  EXPECT_FALSE(knight->animationClips()[1].isLooping());
  ASSERT_EQ(knight->animationClips()[1].events().size(), 1u);
  EXPECT_EQ(knight->animationClips()[1].events()[0].functionName, "OnAnimEvent");  // the default function
  EXPECT_TRUE(knight->FindParameter("WaitingAttack")->defaultBool);
  EXPECT_TRUE(knight->FindState("meleAttack")->transitions[0].hasExitTime);

  struct Case {
    const char* key;
    const char* why;
  };
  // Each failure must return null and also log its own reason. "Absent" was never written, so it
  // covers a missing file.
  for (const Case& c : {Case{"BadClip", "missing clip nowhere"}, Case{"BadTarget", "missing state Gone"},
                        Case{"NotOne", "not an animator controller"}, Case{"Broken", "Broken"},
                        Case{"Absent", "Absent not found"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(AnimatorController::Load(c.key), nullptr);
    EXPECT_TRUE(harness.HasLog(LogLevel::Error, c.why));
  }
}

}  // namespace
