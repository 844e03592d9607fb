#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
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

}  // namespace
