#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/SkillBench/SkillAssetData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace OrvaneTeam {

class Ability;
class ActorController;

// The skill test bench's controller: casts one ability at a time from the hero of its class at the chosen
// monster, or all of them in a row. A developer tool: only the bench executable and its tests create it, and
// only it points the game's globals (run descriptor, easy encounters, object pool) at the bench.
class SkillDevContext : public engine::Behaviour {
 public:
  static constexpr const char* ultimateSkillStateName = "RageSkill";
  static constexpr const char* activatedSkillStateName = "meleAttack";

  // The dropdowns: the target caption names the monster (by the end of its object name), the index the skill.
  std::string _currentTargetDropdown;
  int _skillDropdown = 0;
  std::string _skillIndexInput;
  std::string _skillPath = "Assets/0_WorkSpace/Data/SkillData/SkillActive";
  std::vector<std::shared_ptr<const Ability>> _abilities, _oldAbilties;
  engine::Ref<ActorController> _actor;
  bool _leftSide = false;
  std::vector<std::pair<std::string, SkillAssetData>> _skillTypes = DefaultSkillTypes();
  std::string _skillAsset;
  std::vector<engine::Ref<ActorController>> _actors;
  std::vector<engine::Ref<ActorController>> _mobs;
  bool _isDoingSkill = false;

  // What the bench did, one entry per test started: the ability and whether a hero of its class cast it.
  struct TestRecord {
    std::string ability;
    bool cast = false;
  };
  std::vector<TestRecord> tests;
  bool allDone = false;

  void Awake() override;
  void Start() override;

  void TestSkill00() { TestSkillIndex(0); }
  void TestSkillTextIndex() { TestSkillIndex(_skillDropdown); }
  void TestSkillIndex(int index);
  void DoAllSkills();
  void FillCharacters();
  void UpdateLeftSide();
  void UpdateRightSide();
  ActorController* GetActorController(ChampClass champClass) const;
  ActorController* GetCurrentActorTarget() const;
  void CreateSkillAssets() {}
  void LoadSkillAssets() {}

 private:
  void UpdateSide();
  engine::Routine CastRoutine(int index);
  engine::Routine DoAllSkillsRoutine();
};

}  // namespace OrvaneTeam
