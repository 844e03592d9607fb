/*
 * Sets up a journey run for tests: fake heroes in a fake squad, a battle scene built of the
 * journey's own objects, and helpers that read and press the HUD. SetUp registers the templates
 * and fills the static services and player data; a test then calls StartRun with its days, which
 * stores the battle info, loads a newly named scene and lets three frames pass. The scene's
 * builder fills in squad, so squad, events(), hud() and the helpers built on them are meant for
 * use after StartRun. The fakes keep counts and flags in public fields, which tests can read
 * directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/EventsManager.h"
#include "journey/JourneyScene.h"
#include "journey/Squad/RunSquad.h"
#include "journey/StoryGameUI/StoryBoxUI.h"
#include "journey/StoryGameUI/StorylineUI.h"
#include "templates/JourneyTemplates.h"
#include "templates/UiShellTemplates.h"

namespace journeytest {

// A hero with the health rules the run's stat changes rely on.
class FakeHero : public OrvaneTeam::IRunHero {
 public:
  // All three stat sets begin equal and health begins at the full maximum, so a later difference
  // between them comes from the run.
  explicit FakeHero(int attack = 25, int defense = 10, int maxHp = 1000) {
    origin.attack = game.attack = final.attack = attack;
    origin.defense = game.defense = final.defense = defense;
    origin.maxHp = game.maxHp = final.maxHp = maxHp;
    health = static_cast<float>(maxHp);
  }
  float health = 0;
  OrvaneTeam::Stats origin, game, final;
  int atkDefEvents = 0, statBars = 0, levelUps = 0, damageTaken = 0, healed = 0;
  std::vector<std::string> animations;

  float CurrentHealth() const override { return health; }
  float MaxHP() const override { return static_cast<float>(final.maxHp); }
  OrvaneTeam::Stats& originStats() override { return origin; }
  OrvaneTeam::Stats& gameStats() override { return game; }
  OrvaneTeam::Stats& finalStats() override { return final; }
  void InvokeAtkDefChange() override { ++atkDefEvents; }
  // Rounds the change up and copies the new maximum into final. With p = 0.25, 1000 becomes 1250
  // and a health of 500 becomes 625; with p = -0.25, 1000 becomes 750 and health is cut only if it
  // lies above that.
  void ApplyMaxHpChange(float p) override {
    game.maxHp += static_cast<int>(std::ceil(static_cast<float>(game.maxHp) * p));
    final.maxHp = game.maxHp;
    if (p >= 0)
      health += std::ceil(health * p);
    else if (health > static_cast<float>(final.maxHp))
      health = static_cast<float>(final.maxHp);
  }
  // A hero at zero health or less takes no more damage. Health is not held at zero, so a hit of 50
  // on 30 leaves -20 and counts 50.
  void TakeDamageWithoutAttacker(int damage) override {
    if (health <= 0) return;
    damageTaken += damage;
    health -= static_cast<float>(damage);
  }
  // Does not revive a dead hero. healed adds the amount asked for, not the amount gained: 50 on
  // 990 of 1000 ends at 1000 and counts 50.
  void TakeHeal(int heal) override {
    if (health <= 0) return;
    healed += heal;
    health = std::min(health + static_cast<float>(heal), static_cast<float>(final.maxHp));
  }
  void ShowStatBars() override { ++statBars; }
  void LogicLevelUp() override { ++levelUps; }
  void PlayAnimation(const char* name) override { animations.emplace_back(name); }
};

class FakeSquad : public OrvaneTeam::RunSquad {
 public:
  // Owns the heroes; Heroes() hands out plain pointers that hold while the entries stay here.
  std::vector<std::unique_ptr<FakeHero>> heroes;
  bool walking = false;
  std::vector<OrvaneTeam::IRunHero*> Heroes() override {
    std::vector<OrvaneTeam::IRunHero*> list;
    for (auto& h : heroes) list.push_back(h.get());
    return list;
  }
  void Move(float) override { walking = true; }
  void StopMove() override { walking = false; }
};

inline OrvaneTeam::DayConfigEntity Day(std::string id, OrvaneTeam::EventTypes type,
                                       std::vector<OrvaneTeam::RewardData> rewards = {}, int number = 0) {
  OrvaneTeam::DayConfigEntity day;
  day.id = std::move(id);
  day.type = type;
  day.number = number;
  day.data.reward = std::move(rewards);
  return day;
}

// A battle scene made of the journey's objects and a squad of fake heroes, for a run of the given days.
struct JourneyFixture : ::testing::Test {
  engine::testing::Harness h;
  FakeSquad* squad = nullptr;

  void SetUp() override {
    OrvaneTeam::RegisterUiShellTemplates();
    OrvaneTeam::RegisterJourneyTemplates();
    auto* services = engine::GameObject::Create("Services");
    // Keeps the pool's object alive through the scene load in StartRun.
    engine::DontDestroyOnLoad(services);
    OrvaneTeam::ObjectPoolExt::Init(services->AddComponent<OrvaneTeam::ObjectPool>());
    OrvaneTeam::DataLoader::Init();
    OrvaneTeam::PlayerData::storageData = std::make_shared<OrvaneTeam::PlayerStorageDataEntity>();
    OrvaneTeam::PlayerData::storageData->versionSave = 0;
  }

  void StartRun(std::vector<OrvaneTeam::DayConfigEntity> days, int heroes = 2,
                OrvaneTeam::BattleInfo info = OrvaneTeam::BattleInfo(OrvaneTeam::BattleMode::Journey,
                                                                     OrvaneTeam::DungeonType::Treasure, 0)) {
    auto answer = std::make_shared<OrvaneTeam::JourneyStartResponse>();
    answer->journeyId = "j1";
    answer->monsterStrengthRate = 1.2f;
    answer->events = std::move(days);
    info.UpdateBattleJourney(answer);
    // The info is in place before the scene loads, so objects that read it at start-up find this
    // run's days.
    OrvaneTeam::PlayerData::battleInfo = std::make_shared<OrvaneTeam::BattleInfo>(info);
    // Counts runs over the whole test process. The registered builder captures this fixture, so a
    // fresh name keeps a later test from loading a builder tied to a destroyed one.
    static int scenes = 0;
    const std::string name = "JourneyTest" + std::to_string(++scenes);
    engine::SceneManager::Register(name, [this, heroes](engine::Scene& scene) {
      squad = engine::GameObject::Create("Squad")->AddComponent<FakeSquad>();
      for (int i = 0; i < heroes; ++i) squad->heroes.push_back(std::make_unique<FakeHero>());
      OrvaneTeam::AddJourneyObjects(scene);
    });
    engine::SceneManager::LoadScene(name);
    h.RunFrames(3);
  }

  OrvaneTeam::EventsManager& events() { return *OrvaneTeam::EventsManager::GetInstance(); }
  OrvaneTeam::MainPanel& hud() { return *OrvaneTeam::MainPanel::GetInstance(); }
  std::string NextLabel() { return hud().nextBtnTxt ? hud()._currentStartString : ""; }
  bool NextInteractable() { return hud().NextBtn->interactable(); }
  // Calls the click handlers directly, with no pointer involved and no look at interactable().
  void PressNext() { hud().NextBtn->onClick().Invoke(); }
  // The texts of the story boxes shown so far, oldest first.
  std::vector<std::string> StoryLines() {
    std::vector<std::string> lines;
    if (auto* story = OrvaneTeam::StorylineUI::GetInstance())
      for (auto& box : story->Boxes())
        if (box && box->infoTxt) lines.push_back(box->infoTxt->text());
    return lines;
  }
  // Compares whole texts over the boxes StoryLines() finds, so a line from an earlier day can also
  // match.
  bool HasStoryLine(const std::string& text) {
    for (auto& line : StoryLines())
      if (line == text) return true;
    return false;
  }
};

}  // namespace journeytest
