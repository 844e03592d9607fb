/*
 * Checks two small components by driving them on a harness: a debug panel that slides on a click
 * and tops up the shared player state, and a component that copies the master volume onto the
 * audio source beside it. Both act over time, so the tests advance the engine before comparing.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common/AudioVolumeSync.h"
#include "foundation/Common/DebugPanel.h"
#include "foundation/Common/Settings.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"

namespace {

using namespace OrvaneTeam;

TEST(DevTools, DebugPanelSlidesInAndOutAndTopsUpTheState) {
  engine::testing::Harness h;
  engine::Screen::SetResolution(1080, 1920);
  auto* go = engine::GameObject::Create("Debug");
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition({-590, 0});
  auto* panel = go->AddComponent<DebugPanel>();
  // Twice the 590 by which the rect is shifted, read before a frame has run.
  EXPECT_EQ(panel->screenX(), 1180);
  panel->OnCLick();
  h.RunFor(0.4);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_NEAR(rect->anchoredPosition().x, 0.0f, 1e-3);
  panel->OnCLick();
  h.RunFor(0.4);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_NEAR(rect->anchoredPosition().x, -590.0f, 1e-3);

  PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  PlayerData::storageData->Energy = 3;
  PlayerData::storageData->currencies = {PlayerCurrency{CurrencyId::coin, Currency(5)}, PlayerCurrency{CurrencyId::gem, Currency(0)}};
  panel->OnAddEnergyClick();
  EXPECT_EQ(PlayerData::storageData->Energy, PlayerData::storageData->MaxEnergy);
  // A click adds 10000: coin goes from 5 to 10005 and gem from 0 to 10000.
  panel->OnAddGoldBtnClick();
  panel->OnAddGemBtnClick();
  EXPECT_EQ(PlayerResourceExts::GetCurrency(*PlayerData::storageData, CurrencyId::coin), Currency(10005));
  EXPECT_EQ(PlayerResourceExts::GetCurrency(*PlayerData::storageData, CurrencyId::gem), Currency(10000));
}

TEST(DevTools, VolumeSyncAppliesTheMasterVolumeOnlyWhenSettingsExist) {
  engine::testing::Harness h;
  auto* lone = engine::GameObject::Create("Lone");
  auto* loneSource = lone->AddComponent<engine::AudioSource>();
  loneSource->SetVolume(0.8f);
  lone->AddComponent<AudioVolumeSync>();
  // Longer than the 0.15 s within which the synced source below gets its volume, so an unchanged
  // 0.8 means that nothing was applied.
  h.RunFor(0.2);
  EXPECT_FLOAT_EQ(loneSource->volume(), 0.8f);

  engine::GameObject::Create("Settings")->AddComponent<Settings>()->masterVolume = 0.25f;
  auto* synced = engine::GameObject::Create("Synced");
  auto* source = synced->AddComponent<engine::AudioSource>();
  synced->AddComponent<AudioVolumeSync>();
  // The volume is not applied at once: at 0.05 s the source still has 1.0, and by 0.15 s it has
  // the 0.25 of the settings.
  h.RunFor(0.05);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  h.RunFor(0.1);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

}  // namespace
