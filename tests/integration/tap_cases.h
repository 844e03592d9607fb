// What the request tables share: how a control is tapped twice or hidden while its request is out, then the
// wait until it settles (a control names its own `tap`, `busy` and `hide`; a fixture has `h`, `hud`), and the
// device's wallet they compare with the server's.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <utility>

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

// One case on a control open on screen, and what every request flow owes the player: one request, its answer
// applied on the device as on the server, and a refusal that changes nothing and is seen (`seen` checks what
// the player reads of it). A fixture also has `server`, the stand-in.
template <class Fixture, class Control, class Seen>
void CheckTaps(Fixture& f, const Control& control, Taps taps, Seen seen) {
  f.server->ClearRequests();
  // The answer is held back a little in real time, so the second tap surely comes while it is out.
  f.server->SetReplyDelay(control.path, std::chrono::milliseconds(400));
  if (taps == Taps::Refused) f.server->FailNextRequest(control.path, 200, kRefusal);
  const auto before = control.agree(f);

  PlayTaps(f, control, taps);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(f.server->RequestsTo(control.path).size(), 1u) << control.name;
  const auto [client, server] = control.agree(f);
  EXPECT_EQ(client, server) << control.name << ": the answer is applied to the player state";
  if (taps == Taps::Refused) {
    EXPECT_EQ(std::pair(client, server), before) << control.name << ": a refusal changes nothing";
    seen();
  }
}

// A table's parameters: every control of it (by index) with every case.
template <const auto& kTable>
auto EveryCase() {
  return ::testing::Combine(::testing::Range(0, static_cast<int>(kTable.size())),
                            ::testing::Values(Taps::SameFrame, Taps::ApartWhileOut, Taps::HiddenBeforeAnswer,
                                              Taps::Refused));
}

// A test's name: the control's, then the case's.
template <const auto& kTable>
std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, Taps>>& info) {
  static const char* kNames[] = {"TwoInOneFrame", "TwoApart", "HiddenBeforeAnswer", "Refused"};
  return std::string(kTable[std::get<0>(info.param)].name) + "_" + kNames[static_cast<int>(std::get<1>(info.param))];
}

}  // namespace pallowin::testing
