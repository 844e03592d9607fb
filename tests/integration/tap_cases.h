// What the request tables share: how a control is tapped twice or hidden while its request is out, then the
// wait until it settles (a control names its own `tap`, `busy` and `hide`; a fixture has `h`, `hud`), and the
// device's wallet they compare with the server's.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui_shell/ShowMessagePanel.h"

namespace pallowin::testing {

// The device's amount of one currency.
inline long long Amount(OrvaneTeam::CurrencyId id) {
  using namespace OrvaneTeam;
  return std::stoll(PlayerResourceExts::GetCurrency(*PlayerData::storageData, id).ToString());
}

enum class Taps { SameFrame, ApartWhileOut, HiddenBeforeAnswer, Refused };

// What the server answers a request the `Refused` case refuses, and the message the player must see.
constexpr const char* kRefusal = R"({"code":40000,"message":"Refused for the test","data":null})";
constexpr const char* kRefusalText = "Refused for the test";

// The text of the message box on screen, or "".
inline std::string ShownMessage() {
  auto* box = OrvaneTeam::ShowMessagePanel::Instance.get();
  return box && box->gameObject().activeInHierarchy() && box->txtMessage ? box->txtMessage->text() : "";
}

template <class Fixture, class Control>
void PlayTaps(Fixture& f, const Control& control, Taps taps) {
  control.tap(f);
  switch (taps) {
    case Taps::SameFrame:
      control.tap(f);
      break;
    case Taps::ApartWhileOut:
      f.h.RunFor(0.3);
      ASSERT_TRUE(control.busy(f)) << control.name << ": the first answer came too soon for this case";
      control.tap(f);
      break;
    case Taps::HiddenBeforeAnswer:
      f.h.RunFrames(1);
      control.hide(f);
      break;
    case Taps::Refused:
      break;
  }
  ASSERT_TRUE(f.h.RunUntil(
      [&] { return !control.busy(f) && !f.hud->template IsShowingPanel<::PopupLoading>(); }, 60.0))
      << control.name;
  f.h.RunFor(1.0);  // a queued second request would have gone by now
}

}  // namespace pallowin::testing
