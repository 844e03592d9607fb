/*
 * Adds status effects to actors, lets simulated time pass and checks what they do, how they stack,
 * how they are undone and what the icon row shows. Small helpers build the effect assets in code,
 * and the handler reached through Effects turns each added asset into an active entry with its own
 * remaining time and stacks. One asset may serve several actors, so anything taken from an actor
 * has to be remembered in its entry. Plain actors suffice for the numbers, while
 * StatusEffectsInFight spawns template actors for the effects that change state or movement. The
 * last test loads the effect assets from the content store.
 */
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "combat/EffectStatus/BaseStatusEffect.h"
#include "combat/EffectStatus/Effect/AngelBlessStatusEffect.h"
#include "combat/EffectStatus/Effect/DPSStatusEffect.h"
#include "combat/EffectStatus/Effect/DeadlyPokeEffect.h"
#include "combat/EffectStatus/Effect/ForcePositionStatusEffect.h"
#include "combat/EffectStatus/Effect/SlideStatusEffect.h"
#include "combat/EffectStatus/Effect/GuardianBlessStatusEffect.h"
#include "combat/EffectStatus/Effect/StunStatusEffect.h"
#include "combat/EffectStatus/Effect/WeakenedStatusEffect.h"
#include "combat/EffectStatus/StatusEffectIcon.h"
#include "combat/EffectStatus/StatusEffectUI.h"
#include "combat_effects_fixture.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Templates.h"
#include "engine/navigation/NavAgent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace combat_test {
namespace {

// The effect type is left for the caller to set, because it is separate from the C++ class: the
// bleed test below gives one class two types and gets different behaviour. The name matters too,
// since effects of the same name stack on one entry.
template <class T>
std::shared_ptr<T> Asset(const char* name, float duration, float tickInterval = 1.0f, int maxStacks = 5) {
  auto asset = std::make_shared<T>();
  asset->EffectName = name;
  asset->Duration = duration;
  asset->TickInterval = tickInterval;
  asset->MaxStacks = maxStacks;
  return asset;
}

std::shared_ptr<DPSStatusEffect> Poison(float perSecond, float duration, float interval) {
  auto poison = Asset<DPSStatusEffect>("Poison", duration, interval);
  poison->statusEffectType = EffectStatusType::DPS;
  poison->DamagePerSecond = perSecond;
  return poison;
}

std::shared_ptr<WeakenedStatusEffect> Weaken(float percentage = 0.5f, float duration = 2.0f) {
  auto weaken = Asset<WeakenedStatusEffect>("Weaken", duration);
  weaken->statusEffectType = EffectStatusType::Weakened;
  weaken->defWeakPercentage = percentage;
  return weaken;
}

using StatusEffects = EffectsTest;

// Each tick deals DamagePerSecond x stacks, truncated, one interval after the last; nothing once the time is up.
TEST_F(StatusEffects, DamageOverTimeTicksTable) {
  // The first row deals 2.5 x 3 = 7.5, cut to 7, and fits three ticks into 3.5 s. An interval of
  // 0.3 s fits three times into 1 s, and an effect shorter than its interval ends without a tick.
  struct Case {
    float perSecond;
    int stacks;
    float interval, duration;
    int wantTicks, wantPerTick;
  };
  for (const Case& c : {Case{2.5f, 3, 1.0f, 3.5f, 3, 7}, Case{1.0f, 1, 0.5f, 2.7f, 5, 1}, Case{4.0f, 1, 1.0f, 0.5f, 0, 4},
                        Case{3.0f, 2, 0.3f, 1.0f, 3, 6}}) {
    SCOPED_TRACE(testing::Message() << c.perSecond << " x" << c.stacks << " every " << c.interval << " for "
                                    << c.duration);
    // Each row gets a new victim, so neither stacks nor damage carry over from the row before.
    ActorController* victim = Actor(false, {0, 0, 0}, PlainStats(1000));
    std::vector<int> hits;
    victim->GetHealth()->OnTakeDamage += [&](int taken) { hits.push_back(taken); };
    Effects(victim).AddStatusEffect(Poison(c.perSecond, c.duration, c.interval), c.stacks);
    // Two seconds are added to the duration so that a tick after the end would be caught.
    Seconds(c.duration + 2.0);
    EXPECT_EQ(static_cast<int>(hits.size()), c.wantTicks);
    for (int taken : hits) EXPECT_EQ(taken, c.wantPerTick);
    EXPECT_TRUE(Effects(victim).GetActiveEffects().empty());
    engine::Object::Destroy(&victim->gameObject());
  }
}

// The first tick comes one interval after the effect is added, as MAGIC damage: the defence does not soften it.
TEST_F(StatusEffects, FirstTickOneIntervalLaterAndMagic) {
  Stats armoured = PlainStats(1000);
  // The defence is far above the damage of 10, so any softening at all would show in the loss.
  armoured.defense = 500;
  ActorController* victim = Actor(false, {0, 0, 0}, armoured);
  Effects(victim).AddStatusEffect(Poison(10.0f, 5.0f, 1.0f), 1);
  // The two waits, 0.96 s and then 0.06 s, enclose the moment at 1.0 s when the first tick is due.
  Seconds(0.96);
  EXPECT_EQ(Lost(victim), 0);
  Seconds(0.06);
  EXPECT_EQ(Lost(victim), 10);
}

TEST_F(StatusEffects, ATickIntervalOfZeroOrLessIsRefusedWithAWarning) {
  ActorController* victim = Actor(false, {0, 0, 0});
  for (float interval : {0.0f, -1.0f}) {
    // The log is emptied for each interval, so the second refusal must write a warning of its own.
    harness.ClearLogs();
    Effects(victim).AddStatusEffect(Poison(5.0f, 3.0f, interval), 1);
    EXPECT_TRUE(Effects(victim).GetActiveEffects().empty()) << interval;
    EXPECT_TRUE(harness.HasLog(engine::LogLevel::Warning, "refused")) << interval;
  }
  std::string error;
  // The same interval is refused when an asset is read from text: the result is null and the error
  // names the field.
  EXPECT_EQ(BaseStatusEffect::Parse(R"({"kind": "DPSStatusEffect", "EffectName": "P", "TickInterval": 0})", error),
            nullptr);
  EXPECT_NE(error.find("TickInterval"), std::string::npos);
}

TEST_F(StatusEffects, StackingTable) {
  ActorController* victim = Actor(false, {0, 0, 0});
  auto weaken = Weaken(0.1f, 4.0f);
  weaken->MaxStacks = 2;
  // Shares its name with the first asset but differs in strength, limit and duration, so the later
  // steps show which of these a re-applied asset brings along.
  auto sameName = Weaken(0.9f, 6.0f);
  sameName->MaxStacks = 3;
  struct Step {
    std::shared_ptr<WeakenedStatusEffect> effect;
    int stacks;
    float wantRemaining;
    int wantStacks;
  };
  // stacks 3 on a new entry sets 3; on an existing one it adds one; the re-applied asset's limit and duration count.
  const Step steps[] = {{weaken, 1, 4.0f, 1}, {weaken, 3, 4.0f, 2}, {weaken, 1, 4.0f, 2}, {sameName, 1, 6.0f, 3},
                        {sameName, 1, 6.0f, 3}};
  for (const Step& s : steps) {
    // One second passes before each application. Without it the remaining time would be full even
    // if re-applying did not restart it.
    Seconds(1.0);
    Effects(victim).AddStatusEffect(s.effect, s.stacks);
    ASSERT_EQ(Effects(victim).GetActiveEffects().size(), 1u);
    const auto& entry = Effects(victim).GetActiveEffects().front();
    EXPECT_FLOAT_EQ(entry.RemainingDuration, s.wantRemaining);
    EXPECT_EQ(entry.CurrentStacks, s.wantStacks);
    EXPECT_EQ(entry.Effect, weaken) << "the entry keeps its first asset";
  }
  auto fresh = Weaken();
  fresh->EffectName = "Other";
  // Another name makes a second entry at the end of the list. Being new, it takes all 3 stacks at
  // once, within the default limit of 5.
  Effects(victim).AddStatusEffect(fresh, 3);
  ASSERT_EQ(Effects(victim).GetActiveEffects().size(), 2u);
  EXPECT_EQ(Effects(victim).GetActiveEffects().back().CurrentStacks, 3);
}

// Durations run out on the fixed step; re-applying restarts the full time.
TEST_F(StatusEffects, DurationEndsTheEffectAndReapplyingRestartsIt) {
  ActorController* victim = Actor(false, {0, 0, 0});
  auto weaken = Weaken(0.5f, 1.0f);
  Effects(victim).AddStatusEffect(weaken, 1);
  Seconds(0.8);
  Effects(victim).AddStatusEffect(weaken, 1);
  // By now 1.6 s have passed in all, more than the 1 s duration, so the effect can only be alive
  // because it was restarted at 0.8 s. It then ends at about 1.8 s, before the last check at 1.9
  // s.
  Seconds(0.8);
  EXPECT_EQ(Effects(victim).GetActiveEffects().size(), 1u);
  Seconds(0.3);
  EXPECT_TRUE(Effects(victim).GetActiveEffects().empty());
}

// What a weakening took is kept per entry and given back to the same copies, however many actors share the asset
// and whatever the live copy holds over the game copy.
TEST_F(StatusEffects, WeakenTakesAndGivesBackPerEntryTable) {
  // The amount comes from the live defence and is taken from both copies. In the second row half
  // of 40 is 20, which brings the game copy from 15 down to -5. It is not held at zero, so giving
  // 20 back restores exactly 15.
  struct Case {
    const char* name;
    int liveDefence, gameDefence;
    int wantTaken;
  };
  const Case cases[] = {{"defence 15 loses ceil(7.5)", 15, 15, 8},
                        {"live defence buffed over the game copy", 40, 15, 20},
                        {"defence 0", 0, 0, 0}};
  auto weaken = Weaken(0.5f, 2.0f);
  std::vector<ActorController*> actors;
  for (const Case& c : cases) {
    ActorController* actor = Actor(false, {static_cast<float>(actors.size()) * 3.0f, 0, 0});
    // The two copies are set separately, so a mix-up between them shows in the second row.
    actor->FinalStats().defense = c.liveDefence;
    actor->GameStats().defense = c.gameDefence;
    actors.push_back(actor);
  }
  // One asset on every actor at once.
  for (ActorController* actor : actors) Effects(actor).AddStatusEffect(weaken, 1);
  for (std::size_t i = 0; i < actors.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(actors[i]->FinalStats().defense, cases[i].liveDefence - cases[i].wantTaken);
    EXPECT_EQ(actors[i]->GameStats().defense, cases[i].gameDefence - cases[i].wantTaken);
  }
  Seconds(2.1);
  for (std::size_t i = 0; i < actors.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(actors[i]->FinalStats().defense, cases[i].liveDefence);
    EXPECT_EQ(actors[i]->GameStats().defense, cases[i].gameDefence);
  }
}

// Every way out of a fight undoes the effects: expiry, clearing, death (the actor is switched off and counts no
// more time, so nothing would end otherwise).
TEST_F(StatusEffects, UndoOnExpiryClearAndDeathTable) {
  // Each row ends the same pair of effects in a different way, and the checks after it are the
  // same for all three.
  struct Case {
    const char* name;
    std::function<void(EffectsTest&, ActorController*)> end;
  };
  const Case cases[] = {
      {"expiry", [](EffectsTest& t, ActorController*) { t.harness.RunFor(3.1, 50.0); }},
      {"clear", [](EffectsTest&, ActorController* a) { a->statusEffectHandler->ClearEffects(); }},
      {"death", [](EffectsTest&, ActorController* a) { a->TakeDamage(10000, DamageTypes::NULL_, nullptr); }},
  };
  auto bless = Asset<GuardianBlessStatusEffect>("Bless", 3.0f);
  bless->statusEffectType = EffectStatusType::GuardianBless;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stats stats = PlainStats();
    stats.defense = 20;
    // The blessing puts its own 0.3 in place of this 0.8. The old value cannot be worked out from
    // the new one, so it has to be remembered for the undo.
    stats.damageTakenPercentage = 0.8f;
    ActorController* actor = Actor(false, {0, 0, 0}, stats);
    Effects(actor).AddStatusEffect(Weaken(0.5f, 3.0f), 1);
    Effects(actor).AddStatusEffect(bless, 1);
    ASSERT_EQ(actor->FinalStats().defense, 10);
    ASSERT_FLOAT_EQ(actor->GameStats().damageTakenPercentage, 0.3f);
    // Clearing and death run no time at all, so for them the undo must be complete when the call
    // returns.
    c.end(*this, actor);
    EXPECT_TRUE(Effects(actor).GetActiveEffects().empty());
    EXPECT_EQ(actor->FinalStats().defense, 20);
    EXPECT_EQ(actor->GameStats().defense, 20);
    EXPECT_FLOAT_EQ(actor->FinalStats().damageTakenPercentage, 0.8f) << "the actor's own reduction comes back";
    EXPECT_FLOAT_EQ(actor->GameStats().damageTakenPercentage, 0.8f);
    engine::Object::Destroy(&actor->gameObject());
  }
}

// Defaults on spell damage 4: 20 healed per tick and 30 % off each hit while it lasts.
TEST_F(StatusEffects, GuardianBlessingNumbers) {
  Stats stats = PlainStats(200);
  stats.spellDamage = 4;
  ActorController* actor = Actor(true, {0, 0, 0}, stats);
  // Starting at half of the 200 health leaves room for the healing, which a full actor could not
  // show.
  actor->FinalStats().health = 100;
  auto bless = Asset<GuardianBlessStatusEffect>("Bless", 2.5f);
  bless->statusEffectType = EffectStatusType::GuardianBless;
  Effects(actor).AddStatusEffect(bless, 1);
  actor->TakeDamage(10, DamageTypes::NULL_, nullptr);
  EXPECT_EQ(actor->FinalStats().health, 93) << "ceil(0.3 x 10) taken off the hit";
  Seconds(2.1);
  EXPECT_EQ(actor->FinalStats().health, 133) << "two ticks of 20";
  // A third tick would be due at 3 s, but the blessing ends at 2.5 s, so the health stays the
  // same. The next hit then costs the full 10, which shows that the reduction is gone as well.
  Seconds(1.0);
  EXPECT_EQ(actor->FinalStats().health, 133);
  actor->TakeDamage(10, DamageTypes::NULL_, nullptr);
  EXPECT_EQ(actor->FinalStats().health, 123);
}

TEST_F(StatusEffects, BleedTicksOnlyAsATickingKindAndAngelBlessingGuards) {
  Stats stats = PlainStats(1000);
  stats.spellDamage = 12;
  ActorController* actor = Actor(false, {0, 0, 0}, stats);
  // Ticks fall at 1 s and 2 s within the 2.5 s. Each deals 0.2 x 12 = 2.4, rounded up to 3.
  auto bleed = Asset<DeadlyPokeEffect>("Bleed", 2.5f);
  bleed->statusEffectType = EffectStatusType::DPS;
  Effects(actor).AddStatusEffect(bleed, 1);
  Seconds(3.0);
  EXPECT_EQ(Lost(actor), 6) << "two ticks of ceil(0.2 x 12)";
  auto still = Asset<DeadlyPokeEffect>("StillBleed", 2.5f);
  // The same class with the same duration, but with a type that does not tick: the loss stays at
  // 6.
  still->statusEffectType = EffectStatusType::Slide;
  Effects(actor).AddStatusEffect(still, 1);
  Seconds(3.0);
  EXPECT_EQ(Lost(actor), 6);

  // Lost counts from the beginning of the test, so the 6 from the bleeding stays in the expected
  // values. The guarded hit adds nothing, and the one after the blessing has ended adds its full
  // 50.
  auto angel = Asset<AngelBlessStatusEffect>("Angel", 1.0f);
  angel->statusEffectType = EffectStatusType::Stun;
  Effects(actor).AddStatusEffect(angel, 1);
  actor->TakeDamage(50, DamageTypes::NULL_, nullptr);
  EXPECT_EQ(Lost(actor), 6);
  Seconds(1.1);
  actor->TakeDamage(50, DamageTypes::NULL_, nullptr);
  EXPECT_EQ(Lost(actor), 56);
}

// Battle actors from their templates: the stun state, the return to the fight, and the icon row.
class StatusEffectsInFight : public EffectsTest {
 protected:
  ActorController* Spawn(CharacterName name, engine::Vector3 position) {
    engine::GameObject* go = engine::Instantiate(engine::Templates::Get(std::string(engine::EnumName(name))), position,
                                                 engine::Quaternion::identity());
    return go->GetComponent<ActorController>();
  }
  // The start delay passes first, then the statistics are set, and only then does the fight begin.
  // The last 0.2 s give both actors time to leave idle and turn to each other.
  void Ready(ActorController* hero, ActorController* mob) {
    harness.RunFor(1.1);
    Stats s = PlainStats(1000);
    s.attackRange = 1.5f;
    SetStats(*hero, s);
    SetStats(*mob, s);
    hero->StartAttack();
    mob->StartAttack();
    Seconds(0.2);
  }
};

TEST_F(StatusEffectsInFight, StunHoldsTheActorAndItsEndOrClearingSendsItBackToTheFight) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {3, 0, 0});
  Ready(hero, mob);
  auto stun = Asset<StunStatusEffect>("Stun", 1.0f);
  stun->statusEffectType = EffectStatusType::Stun;
  // Both passes use the same mob and the same asset, so the second stun also shows that the mob
  // can be stunned again after returning to the fight.
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "cleared" : "expired");
    Effects(mob).AddStatusEffect(stun, 1);
    EXPECT_EQ(mob->GetStateMachine().CurrentState(), mob->StunState());
    Seconds(0.5);
    EXPECT_EQ(mob->GetStateMachine().CurrentState(), mob->StunState());
    if (clear) {
      // No time runs between clearing and the checks below, so clearing itself must take the mob
      // out of the stun state.
      Effects(mob).ClearEffects();
    } else {
      // Together with the 0.5 s above this makes 1.1 s, just past the stun's duration of 1 s.
      Seconds(0.6);
    }
    EXPECT_NE(mob->GetStateMachine().CurrentState(), mob->StunState());
    EXPECT_NE(mob->GetStateMachine().CurrentState(), mob->IdleState()) << "it found the hero again";
  }
}

TEST_F(StatusEffectsInFight, IconRowShowsStacksAndAShrinkingBar) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {3, 0, 0});
  Ready(hero, mob);
  StatusEffectUI* row = Effects(mob).statusEffectUI.get();
  ASSERT_NE(row, nullptr);
  auto weaken = Weaken(0.5f, 2.0f);
  weaken->iconEffect = "StatusIcon_Weakened";
  weaken->statusEffectCategory = EffectStatusCategory::Negative;
  Effects(mob).AddStatusEffect(weaken, 1);
  ASSERT_EQ(row->activeIcons().size(), 1u);
  StatusEffectIcon* icon = row->activeIcons().front().get();
  EXPECT_EQ(icon->stacksText->text(), "x1");
  EXPECT_FLOAT_EQ(icon->durationBar->fillAmount(), 1.0f);
  EXPECT_EQ(icon->icon->spriteName(), "StatusIcon_Weakened");
  EXPECT_EQ(icon->BgIcon->spriteName(), "StatusBg_Negative");
  Seconds(1.0);
  // The bar shows the remaining share of the duration: after 1 s of 2 s it stands at one half.
  EXPECT_NEAR(icon->durationBar->fillAmount(), 0.5f, 0.02f);
  Effects(mob).AddStatusEffect(weaken, 1);
  ASSERT_EQ(row->activeIcons().size(), 1u);
  // The icon is fetched from the row again, so the check holds for whichever icon the row shows
  // after re-applying.
  icon = row->activeIcons().front().get();
  EXPECT_EQ(icon->stacksText->text(), "x2");
  EXPECT_FLOAT_EQ(icon->durationBar->fillAmount(), 1.0f);
  Seconds(2.1);
  EXPECT_TRUE(row->activeIcons().empty());
  // The pointer is still used after the row has emptied, which works only because the icon is
  // hidden and not destroyed. The next effect must then get this same icon back.
  EXPECT_FALSE(icon->gameObject().activeSelf()) << "hidden, kept for reuse";
  Effects(mob).AddStatusEffect(weaken, 1);
  EXPECT_EQ(row->activeIcons().front().get(), icon);
}

// A forced position or a slide walks the actor back to its starting spot; their end sends it back to the fight.
TEST_F(StatusEffectsInFight, ForcedWalkBackThenBackToTheFight) {
  ActorController* hero = Spawn(CharacterName::Hamster, {0, 0, 0});
  ActorController* mob = Spawn(CharacterName::Slime, {3, 0, 0});
  Ready(hero, mob);
  auto force = Asset<ForcePositionStatusEffect>("Force", 0.5f);
  force->statusEffectType = EffectStatusType::ForcePostion;
  auto slide = Asset<SlideStatusEffect>("Slide", 0.5f);
  slide->statusEffectType = EffectStatusType::Slide;
  for (std::shared_ptr<const BaseStatusEffect> effect : {std::shared_ptr<const BaseStatusEffect>(force),
                                                         std::shared_ptr<const BaseStatusEffect>(slide)}) {
    SCOPED_TRACE(effect->EffectName);
    Effects(mob).AddStatusEffect(effect, 1);
    // Checked without running a frame: adding the effect must set the destination at once.
    EXPECT_EQ(mob->Agent()->destination(), mob->OgPosition());
    // Slightly longer than the 0.5 s duration, so the effect has ended and the mob has had time to
    // look for the hero again.
    Seconds(0.6);
    EXPECT_TRUE(Effects(mob).GetActiveEffects().empty());
    EXPECT_NE(mob->GetStateMachine().CurrentState(), mob->IdleState()) << "it went for the hero again";
  }
}

// Every status-effect asset of the content loads as its kind with sensible numbers.
TEST(StatusEffectContent, EveryAssetLoads) {
  // This test has no fixture, so it creates the harness itself.
  engine::testing::Harness harness;
  int found = 0;
  std::set<std::string> kinds;
  for (const auto& file : std::filesystem::directory_iterator(engine::ContentStore::Root() / "assets")) {
    // The file name without its extension is the key under which the content is loaded.
    const std::string key = file.path().stem().string();
    // Searching backwards from position 0 can match only at the start of the key, so this is a
    // prefix test that skips all other assets.
    if (key.rfind("StatusEffect_", 0) != 0) continue;
    SCOPED_TRACE(key);
    ++found;
    std::shared_ptr<const BaseStatusEffect> effect = BaseStatusEffect::Load(key);
    ASSERT_NE(effect, nullptr);
    kinds.insert(effect->kind);
    EXPECT_FALSE(effect->EffectName.empty());
    EXPECT_GT(effect->Duration, 0.0f);
    EXPECT_GE(effect->MaxStacks, 1);
    EXPECT_TRUE(engine::ContentStore::ReadSprite(effect->iconEffect).has_value()) << effect->iconEffect;
    // Loading a key twice must give the same object, not an equal copy.
    EXPECT_EQ(BaseStatusEffect::Load(key), effect) << "one shared asset per key";
  }
  // The set holds each kind once however many assets use it, so its size can be compared with the
  // number of known kinds.
  EXPECT_EQ(kinds.size(), BaseStatusEffect::Kinds().size()) << "every kind has an asset";
  // If no file matched, the checks in the loop would not run at all. The minimum count keeps that
  // from passing unnoticed.
  EXPECT_GE(found, 8);
  std::string error;
  // An unknown kind gives null and an error that names it, so a misspelt asset can be traced.
  EXPECT_EQ(BaseStatusEffect::Parse(R"({"kind": "NoSuchEffect"})", error), nullptr);
  EXPECT_NE(error.find("NoSuchEffect"), std::string::npos);
}

}  // namespace
}  // namespace combat_test
