#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Progress/JourneyProgressBar.h"
#include "templates/BattleHudTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace {

// 1,000 show/hide cycles of a cached message box: after the first show the panel only moves between the
// stack and the cache.
void BM_ShowHideCachedPanel(benchmark::State& state) {
  engine::testing::Harness h;
  OrvaneTeam::RegisterUiShellTemplates();
  OrvaneTeam::HUDSystem* hud = OrvaneTeam::CreateHud();
  h.RunFrames(1);
  hud->Show<OrvaneTeam::ShowMessagePanel>(OrvaneTeam::ShowType::KeepCurrent, true);
  hud->Hide<OrvaneTeam::ShowMessagePanel>();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      auto* box = hud->Show<OrvaneTeam::ShowMessagePanel>(OrvaneTeam::ShowType::KeepCurrent, true);
      box->Show("Reward received!", nullptr);
      hud->Hide<OrvaneTeam::ShowMessagePanel>();
    }
    // The frame that runs the tweens and delayed refreshes the cycles started.
    h.RunFrames(1);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ShowHideCachedPanel)->Unit(benchmark::kMillisecond);

// A frame of the battle HUD (the journey's progress strip with one piece per day, the card row, the counters)
// with nothing changing in it: the strip's layout is redone only when something in it changes, so a journey of
// 48 days costs a frame what one of 12 days does.
void BM_BattleHudFrameByJourneyDays(benchmark::State& state) {
  engine::testing::Harness h;
  OrvaneTeam::RegisterBattleHudTemplates();
  auto* canvas = engine::GameObject::Create("BattleCanvas");
  canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<OrvaneTeam::MainPanel>();
  h.RunFrames(2);
  auto* strip = OrvaneTeam::JourneyProgressBar::GetInstance();
  if (strip == nullptr) {
    state.SkipWithError("no progress strip");
    return;
  }
  strip->progressPieces.clear();
  strip->eventTypesInJourney.assign(static_cast<std::size_t>(state.range(0)), OrvaneTeam::EventTypes::Battle);
  strip->ProgressPiecesSetup();
  h.RunFrames(60);
  for (auto _ : state) h.RunFrames(1);
  state.counters["pieces"] = static_cast<double>(strip->progressPieces.size());
}
BENCHMARK(BM_BattleHudFrameByJourneyDays)->Arg(3)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
