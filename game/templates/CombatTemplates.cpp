/*
 * Holds the table of fighters and turns a row of it into a complete battle actor. Hero, Monster
 * and Boss fill in a BattleActorSpec, CombatActorSpecs keeps the finished rows, and
 * RegisterCombatTemplates registers one template per row whose builder passes the spec to
 * BuildBattleActor. That function adds the components, states, model and bars first and ties them
 * together in ActorController at the end. Bullets, skill objects and status icons are registered
 * as templates of their own, and actors and bullets refer to them by key, not by pointer.
 */
#include "templates/CombatTemplates.h"

#include <memory>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/CharCanvasContainer.h"
#include "combat/Actor/CombatLayers.h"
#include "combat/Actor/ContainSkillPlayer.h"
#include "combat/Actor/HealbarCanvas.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/RageCanvas.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Animation/AnimEventHandler.h"
#include "combat/Bullet/ArrowBullet.h"
#include "combat/Bullet/BurningArrowProjectile.h"
#include "combat/Bullet/FireBallProjectile.h"
#include "combat/Bullet/LightningStrikeBullet.h"
#include "combat/Bullet/MagicProjectile.h"
#include "combat/Bullet/RockBullet.h"
#include "combat/Bullet/SpellBullet.h"
#include "combat/Bullet/StraightBullet.h"
#include "combat/Bullet/TrueStrikeArrow.h"
#include "combat/EffectStatus/StatusEffectIcon.h"
#include "combat/EffectStatus/StatusEffectUI.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/BulletSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/BurningArrowSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/MeleeSkill.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/RegionEffectApplier.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "combat/StateMachine/ActiveSkillState.h"
#include "combat/StateMachine/IdleState.h"
#include "combat/StateMachine/MeleAttackState.h"
#include "combat/StateMachine/MoveState.h"
#include "combat/StateMachine/RageSkillState/FlurryOfAttackRageSkillState.h"
#include "combat/StateMachine/RageSkillState/RageSkillState.h"
#include "combat/StateMachine/RangeAttackState.h"
#include "combat/StateMachine/RunAwayState.h"
#include "combat/StateMachine/StunState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"

namespace OrvaneTeam {

namespace {

using engine::GameObject;

// A melee hero gets no bullet key. A ranged one gets its key from the class, so Penguin as a
// wizard casts spells and Cheetah as a ranger shoots arrows. The condition groups as (wizard or
// healer) ? spell : arrow.
BattleActorSpec Hero(CharacterName name, ChampClass champ, bool ranged, bool flurry = false) {
  BattleActorSpec spec;
  spec.characterName = name;
  spec.champClass = champ;
  spec.isPlayerActor = true;
  spec.ranged = ranged;
  // Wizards and healers cast spells; rangers shoot arrows.
  if (ranged)
    spec.bulletKey = champ == ChampClass::Wizard || champ == ChampClass::Healer ? kSpellBulletKey : kArrowBulletKey;
  spec.flurryRage = flurry;
  spec.hasActiveSkill = true;
  spec.controllerKey = "HeroAnimator";
  return spec;
}

// The bullet argument counts for ranged monsters alone and is ignored for the others. Fields not
// set here, such as isPlayerActor, keep the defaults of the spec, which is what puts a monster on
// the enemy side.
BattleActorSpec Monster(CharacterName name, bool ranged, bool runAway = false, const char* bullet = kRockBulletKey) {
  BattleActorSpec spec;
  spec.characterName = name;
  spec.ranged = ranged;
  if (ranged) spec.bulletKey = bullet;
  spec.runAway = runAway;
  spec.controllerKey = "MonsterAnimator";
  return spec;
}

// Bosses take the flurry rage skill, as the fencers do, and are not marked as ranged, so they
// fight with the melee state unless the spec's default says otherwise.
BattleActorSpec Boss(CharacterName name) {
  BattleActorSpec spec;
  spec.characterName = name;
  spec.flurryRage = true;
  spec.controllerKey = "BossAnimator";
  return spec;
}

// Adds a RectTransform without setting a size or position, so these children keep its default
// layout.
GameObject* UiChild(GameObject& parent, const char* name) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  go->AddComponent<engine::RectTransform>();
  return go;
}

// The bullets, skill projectiles, skill objects and effects that attacks and skills take from the pool.
void RegisterProjectileTemplates() {
  using engine::Templates;
  // The bullets below name this effect by its key, so changing what is registered here changes the
  // hit effect of all templates that use it.
  Templates::Register(kHitVfxKey, [](GameObject& root) { root.AddComponent<engine::ParticleSystem>(); });
  Templates::Register(kArrowBulletKey, [](GameObject& root) { root.AddComponent<ArrowBullet>()->hit = kHitVfxKey; });
  Templates::Register(kRockBulletKey, [](GameObject& root) { root.AddComponent<RockBullet>()->hit = kHitVfxKey; });
  Templates::Register(kSpellBulletKey, [](GameObject& root) { root.AddComponent<SpellBullet>()->hit = kHitVfxKey; });
  Templates::Register(kLightningStrikeBulletKey, [](GameObject& root) { root.AddComponent<LightningStrikeBullet>(); });
  Templates::Register(kFireBallProjectileKey,
                      [](GameObject& root) { root.AddComponent<FireBallProjectile>()->impactVfx = kHitVfxKey; });
  Templates::Register(kTrueStrikeArrowKey, [](GameObject& root) { root.AddComponent<TrueStrikeArrow>(); });
  Templates::Register(kMagicProjectileKey,
                      [](GameObject& root) { root.AddComponent<MagicProjectile>()->VFXexplore = kHitVfxKey; });
  Templates::Register(kBurningArrowKey, [](GameObject& root) {
    // The collider is a trigger, so the arrow reports what it touches without being pushed back by
    // it. Skill and projectile share this one object, and both act on the same transform and
    // collider.
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.3f);
    trigger->SetIsTrigger(true);
    root.AddComponent<BurningArrowSkill>();
    root.AddComponent<BurningArrowProjectile>();
    root.AddComponent<engine::ParticleSystem>();  // its flame trail
  });
  // Skills spawn these as effects too, and an effect plays its particles: a bullet's trail, a strike's slash,
  // a region's ground glow.
  Templates::Register(kBulletSkillKey, [](GameObject& root) {
    root.AddComponent<BulletSkill>();
    root.AddComponent<engine::ParticleSystem>();
  });
  Templates::Register(kMeleeSkillKey, [](GameObject& root) {
    root.AddComponent<MeleeSkill>();
    root.AddComponent<engine::ParticleSystem>();
  });
  Templates::Register(kRegionEffectKey, [](GameObject& root) {
    // A trigger again: actors can walk through the region while it detects them. The radius of 1
    // is the starting size in the template.
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->SetIsTrigger(true);
    capsule->SetRadius(1.0f);
    root.AddComponent<RegionEffectApplier>();
    root.AddComponent<engine::ParticleSystem>();
  });
  Templates::Register(kStatusEffectIconKey, [](GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto* bg = root.AddComponent<engine::Image>();
    auto* icon = root.AddComponent<StatusEffectIcon>();
    // Index 0 is the background for positive effects and index 1 the one for negative effects, so
    // the order must stay.
    icon->listBg = {"StatusBg_Positive", "StatusBg_Negative"};
    icon->BgIcon = bg;
    icon->icon = UiChild(root, "Icon")->AddComponent<engine::Image>();
    auto* bar = UiChild(root, "Duration")->AddComponent<engine::Image>();
    // The bar has to be of the filled type for a fill amount to show as remaining time.
    bar->SetType(engine::Image::Type::Filled);
    icon->durationBar = bar;
    icon->stacksText = UiChild(root, "Stacks")->AddComponent<engine::Text>();
  });
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. Each character must appear once, since its name becomes the
// template key. In the rows, flurry is set for the fencers, and Bee2 differs from Bee in that it
// runs away.
const std::vector<BattleActorSpec>& CombatActorSpecs() {
  static const std::vector<BattleActorSpec> specs = {
      Hero(CharacterName::Rabbit, ChampClass::Fencer, false, true),
      Hero(CharacterName::FennecFox, ChampClass::Ranger, true),
      Hero(CharacterName::Hamster, ChampClass::Knight, false),
      Hero(CharacterName::Penguin, ChampClass::Wizard, true),
      Hero(CharacterName::Cheetah, ChampClass::Ranger, true),
      Hero(CharacterName::Shiba, ChampClass::Paladin, false),
      Hero(CharacterName::Sloth, ChampClass::Healer, true),
      Hero(CharacterName::Cat, ChampClass::Fencer, false, true),
      Hero(CharacterName::RedPanda, ChampClass::Wizard, true),
      Hero(CharacterName::Panda, ChampClass::Knight, false),
      Hero(CharacterName::Tiger, ChampClass::Fencer, false, true),
      Hero(CharacterName::Pig, ChampClass::Paladin, false),
      Hero(CharacterName::Monkey, ChampClass::Ranger, true),
      Hero(CharacterName::Goat, ChampClass::Healer, true),
      Hero(CharacterName::Hedgehog, ChampClass::Knight, false),
      Monster(CharacterName::Slime, false),
      Monster(CharacterName::Slime2, false),
      Monster(CharacterName::Worm, true),
      Monster(CharacterName::Worm2, true),
      Monster(CharacterName::PillBug, false),
      Monster(CharacterName::PillBug2, false),
      Monster(CharacterName::Bee, true, false, kSpellBulletKey),
      Monster(CharacterName::Bee2, true, true, kSpellBulletKey),
      Boss(CharacterName::Crocodile),
      Boss(CharacterName::Frog),
      Boss(CharacterName::Shark),
  };
  return specs;
}

// Searches from the front and returns a pointer into the static table, so the caller must not
// delete it. A character without a row gives null, which callers have to check.
const BattleActorSpec* FindCombatActorSpec(CharacterName name) {
  for (const auto& spec : CombatActorSpecs())
    if (spec.characterName == name) return &spec;
  return nullptr;
}

// Builds one fighter on the given root. The order follows the wiring: parts that others point to
// are created first, their pointers are kept in locals, and the controller receives them at the
// end. Hero and enemy differ by spec flags alone, so a new kind of fighter usually needs a new row
// and not a new builder.
void BuildBattleActor(GameObject& root, const BattleActorSpec& spec) {
  const bool hero = spec.isPlayerActor;
  // Layer and tag are both chosen from the same flag, so an actor cannot end up on one side by
  // layer and on the other by tag.
  root.SetLayer(hero ? CombatLayers::Player() : CombatLayers::Enemy());
  root.SetTag(hero ? GameData::PlayerTag : GameData::EnemyTag);

  root.AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  // The actor's look: an armour boost tints its material.
  root.AddComponent<engine::Renderer>()->material()->SetName(std::string(engine::EnumName(spec.characterName)));
  root.AddComponent<engine::NavAgent>();
  // The obstacle starts disabled so that the actor begins as a moving agent and not as a block in
  // the navigation.
  root.AddComponent<engine::NavObstacle>()->SetEnabled(false);
  root.AddComponent<ActorDetection>();
  auto* health = root.AddComponent<Health>();
  // The rage skill and the active skill come from the content's actor-ability table (AbilityHolder).
  auto* rage = root.AddComponent<Rage>();
  // Tied to the same flag as ActiveSkillState further down, so an actor has both the component and
  // the state or neither.
  if (spec.hasActiveSkill) root.AddComponent<SkillActive>();
  root.AddComponent<AbilityHolder>();
  auto* effects = root.AddComponent<StatusEffectHandler>();
  auto* detector = root.AddComponent<TargetDetector>();

  auto* idle = root.AddComponent<IdleState>();
  // The casts bring both branches to the common base type. Whichever state is made takes the
  // controller's run slot, so a fleeing monster uses RunAwayState wherever others would use
  // MoveState.
  State* move = spec.runAway ? static_cast<State*>(root.AddComponent<RunAwayState>())
                             : static_cast<State*>(root.AddComponent<MoveState>());
  auto* stun = root.AddComponent<StunState>();

  // The model: the animator, its wrapper and the event relay.
  GameObject* model = GameObject::Create("Model", &root.transform());
  // Animator, event relay and wrapper sit together on the model child, not on the root, so the
  // clip's events arrive on the object that holds the relay.
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimatorController::Load(spec.controllerKey));
  model->AddComponent<Druvelle::AnimEventHandler>();
  auto* actorAnimator = model->AddComponent<ActorAnimator>();

  State* attack = nullptr;
  if (spec.ranged) {
    GameObject* fire = GameObject::Create("FirePosition", &root.transform());
    // The muzzle is a child of the root, 0.8 up and 0.4 ahead, so it turns with the actor and
    // shots leave from its front.
    fire->transform().SetLocalPosition({0.0f, 0.8f, 0.4f});
    auto* ranged = root.AddComponent<RangeAttackState>();
    // Falls back to the straight bullet when a ranged spec names none. Hero and Monster do set a
    // key for ranged rows, so this matters for specs made in another way.
    ranged->bulletAddress = spec.bulletKey.empty() ? kStraightBulletKey : spec.bulletKey;
    ranged->firePosition = &fire->transform();
    attack = ranged;
  } else {
    attack = root.AddComponent<MeleAttackState>();
  }
  TimedSkillState* rageState = nullptr;
  if (spec.flurryRage) {
    // Both branches fill the same pointer, so the controller sees one rage state and need not know
    // which kind it is.
    rageState = root.AddComponent<FlurryOfAttackRageSkillState>();
    rageState->hasActionAnimEvent = true;  // the blows are the clip's events
  } else {
    rageState = root.AddComponent<RageSkillState>();
  }
  // Null when the spec has no active skill, and passed on to the controller as null.
  ActiveSkillState* activeState = spec.hasActiveSkill ? root.AddComponent<ActiveSkillState>() : nullptr;

  // The bars: the container follows the actor on screen; the HP bar, the rage bar and the status row.
  GameObject* container = UiChild(root, "CharCanvasContainer");
  container->AddComponent<CharCanvasContainer>();
  GameObject* hpBar = UiChild(*container, "HealthBar");
  auto* hpImage = hpBar->AddComponent<engine::Image>();
  // Health and Rage receive these images below, and the filled type is what lets a fill amount
  // shorten them.
  hpImage->SetType(engine::Image::Type::Filled);
  auto* healbar = hpBar->AddComponent<HealbarCanvas>();
  GameObject* rageBar = UiChild(*container, "RageBar");
  auto* rageImage = rageBar->AddComponent<engine::Image>();
  rageImage->SetType(engine::Image::Type::Filled);
  auto* rageCanvas = rageBar->AddComponent<RageCanvas>();
  GameObject* statusRowObject = UiChild(*container, "StatusEffects");
  // The status row uses a RageCanvas too, so there are two of them under the container. A search
  // by type could return the wrong one, which is why the controller gets them through separate
  // fields, rageCanvas and statusEffectCanvas.
  auto* statusRow = statusRowObject->AddComponent<RageCanvas>();
  auto* statusIcons = statusRowObject->AddComponent<StatusEffectUI>();
  statusIcons->statusEffectPrefab = kStatusEffectIconKey;
  // The row is its own container: new icons, made from the status icon template, become its
  // children.
  statusIcons->statusEffectContainer = &statusRowObject->transform();
  // StatusEffectHandler, Health and Rage were added before their bars existed, so they are
  // connected here.
  effects->statusEffectUI = statusIcons;
  health->hpBar = hpImage;
  rage->rageBar = rageImage;

  // Added after the parts it controls, then filled field by field. A state left out below would
  // exist on the root but be unknown to the controller.
  auto* actor = root.AddComponent<ActorController>();
  // Heroes carry the effects the run's epic and legendary cards give them.
  if (hero) root.AddComponent<ContainSkillPlayer>()->actorController = actor;
  actor->characterName = spec.characterName;
  actor->champClass = spec.champClass;
  actor->isPlayerActor = hero;
  actor->idleState = idle;
  actor->runState = move;
  actor->attackState = attack;
  actor->stunState = stun;
  actor->rageSkillState = rageState;
  actor->activeSkillState = activeState;
  // Impact effects are placed at the model's transform, not at the root's.
  actor->impactVfxPoint = &model->transform();
  actor->charCanvasContainer = container;
  actor->healbarCanvas = healbar;
  actor->rageCanvas = rageCanvas;
  actor->statusEffectCanvas = statusRow;
  actor->targetDetector = detector;
  actor->Animator = actorAnimator;
  actor->statusEffectHandler = effects;
}

// Walks the whole table, so a row added to CombatActorSpecs gets its template without further
// work.
void RegisterCombatTemplates() {
  for (const auto& spec : CombatActorSpecs()) {
    // The key is the character's enum name, the same text that BuildBattleActor gives to the
    // material. The spec is captured by value, so the builder holds its own copy; later edits to a
    // row would not reach it.
    engine::Templates::Register(std::string(engine::EnumName(spec.characterName)),
                                [spec](GameObject& root) { BuildBattleActor(root, spec); });
  }
  // The fallback bullet that BuildBattleActor names for ranged actors without a bullet key. It
  // gets no hit effect here.
  engine::Templates::Register(kStraightBulletKey, [](GameObject& root) { root.AddComponent<StraightBullet>(); });
  RegisterProjectileTemplates();
}

}  // namespace OrvaneTeam
