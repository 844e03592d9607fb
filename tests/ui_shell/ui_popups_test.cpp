/*
 * Covers the ready-made popups: message and confirm boxes, the disconnect and update prompts, the
 * box for a lacking currency, and toasts. Most tests show a popup through the HUD, fill it with
 * text and callbacks in a second call, click its real buttons and count which callbacks ran.
 * Popups are cached and reused, so many checks are about what is left from the last use: old
 * actions, a moved depth or doubled listeners. Whether a popup closed is read from the HUD's
 * stack.
 */
#include <functional>

#include "engine/core/Application.h"
#include "engine/testing/Pointer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/CurrencyExt.h"
#include "ui_Fixture.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/ConfirmPanel.h"
#include "ui_shell/DisconectPanel.h"
#include "ui_shell/GoogleLoginPanel.h"
#include "ui_shell/NotEnoughtCurrencyPanel.h"
#include "ui_shell/ShowMessagePanel.h"
#include "ui_shell/ShowNotifUI.h"

using namespace uitest;
using namespace OrvaneTeam;
using engine::testing::Pointer;

TEST_F(ShellFixture, MessageBoxRunsOnlyTheLatestActionAndTapOutsideRunsNone) {
  h.RunFor(1.2);  // the opening cover blocks taps until then
  auto* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ShowMessagePanel::Instance.get(), box);
  int first = 0, second = 0;
  box->Show("one", [&] { ++first; });
  // The second call replaces both text and action, so the click below runs the second action
  // alone.
  box->Show("two", [&] { ++second; });
  EXPECT_EQ(box->txtMessage->text(), "two");
  Pointer::Click(box->_closeBtn->gameObject());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Stack(), "");

  // Reused; the stored action survives until the next data call. A tap on the background runs nothing.
  EXPECT_EQ(hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true), box);
  h.RunFor(0.3);
  Pointer::Tap({20, 20});
  h.RunFor(0.2);
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_EQ(second, 1);

  box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true);
  // A null action is allowed: the button then just closes the box.
  box->Show("plain", nullptr);
  Pointer::Click(box->_closeBtn->gameObject());
  EXPECT_EQ(Stack(), "");
}

// ShowRefusal takes the raw reply and opens the box itself. It shows the reply's message if that
// is a non-empty string and the code is not the accepted 20000; a code sent as a string is fine.
// Text that is not a JSON object falls back to the plain line.
TEST_F(ShellFixture, ARefusalShowsTheServersReasonOrThePlainLine) {
  const std::string plain = ShowMessagePanel::kRefusedText;
  const std::pair<const char*, std::string> cases[] = {
      {R"({"code":40000,"message":"Not enough coin or hammer","data":null})", "Not enough coin or hammer"},
      {R"({"code":20000,"message":"Success","data":null})", plain},  // accepted, but not what the flow needed
      {R"({"code":"40000","message":"Typed oddly"})", "Typed oddly"},
      {R"({"code":40000,"message":""})", plain},
      {R"({"code":40000,"message":7})", plain},
      {"Request timeout", plain},
      {"", plain},
      {"[1,2]", plain},
  };
  for (const auto& [reply, shown] : cases) {
    ShowMessagePanel::ShowRefusal(reply);
    auto* box = ShowMessagePanel::Instance.get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject().activeInHierarchy()) << reply;
    EXPECT_EQ(box->txtMessage->text(), shown) << reply;
    // Closed after each reply, so the active check proves that the next call opened the box again.
    hud->Hide<ShowMessagePanel>();
  }
}

TEST_F(ShellFixture, ASecondMessageBoxDestroysItself) {
  auto* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true);
  // Held through a Ref, which tests false once the object is destroyed, where a plain pointer
  // would dangle. The second box removes itself within one frame and Instance stays on the first.
  engine::Ref<engine::GameObject> copy(engine::Instantiate(engine::Templates::Get("ShowMessagePanel")));
  h.RunFrames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(ShowMessagePanel::Instance.get(), box);
}

// The buttons go by slot: _cancelBtn runs the third argument, and _closeBtn runs the second, the
// confirming action. Both close the box.
TEST_F(ShellFixture, ConfirmBoxSlotsAndDepth) {
  auto* box = hud->Show<ConfirmPanel>(ShowType::KeepCurrent, true);
  h.RunFrames(1);  // first frame: buttons bound
  std::vector<std::string> calls;
  box->Show("sure?", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); });
  box->MoveOverCharacterModel();
  EXPECT_EQ(box->transform().localPosition().z, -1000);
  Pointer::Click(box->_cancelBtn->gameObject());
  box = hud->Show<ConfirmPanel>(ShowType::KeepCurrent, true);
  box->Show("again?", [&] { calls.push_back("ok2"); }, nullptr);
  // The box is reused from the cache, so the depth of -1000 from the last use has to be undone
  // when it is shown again.
  EXPECT_EQ(box->transform().localPosition().z, 0);
  Pointer::Click(box->_closeBtn->gameObject());
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "ok2"}));
  EXPECT_EQ(Stack(), "");
}

// Clicking saves first and restarts after. The save raises versionSave from 7 to 8, so the single
// entry 8 in the handler's list proves one save and one restart, in that order.
TEST_F(ShellFixture, DisconnectFlushesTheSaveThenRestartsOnce) {
  std::vector<int> restartsAtVersion;
  PlayerData::storageData->versionSave = 7;
  // The save is on disk when the restart begins.
  engine::Application::SetRestartHandler([&] {
    restartsAtVersion.push_back(PlayerData::storageData->versionSave);
    EXPECT_TRUE(std::filesystem::exists(PlayerData::PlayerStorageDataPath()));
  });
  hud->HideAll();
  auto* box = hud->Show<DisconectPanel>(ShowType::KeepCurrent, true);
  hud->Hide<DisconectPanel>();
  box = hud->Show<DisconectPanel>(ShowType::KeepCurrent, true);  // enabled twice: still one listener
  Pointer::Click(box->_closeBtn->gameObject());
  EXPECT_EQ(restartsAtVersion, (std::vector<int>{8}));
  EXPECT_EQ(Stack(), "");
  EXPECT_TRUE(std::filesystem::exists(PlayerData::PlayerStorageDataPath()));
}

TEST_F(ShellFixture, NotEnoughOptionTable) {
  auto* box = hud->Show<NotEnoughtCurrencyPanel>(ShowType::KeepCurrent, true);
  ASSERT_EQ(box->lsOptions.size(), 5u);
  struct Row {
    int type;
    std::vector<bool> shown;
    float height;
    int tab;
  };
  // Columns are the type, which of the five rows are shown, the background height and the shop tab
  // to open. Type 5 shows a single row and shrinks the box to 600. Type 9 stands for a value with
  // no case of its own: no rows, height 900, tab 0.
  const std::vector<Row> table = {
      {0, {true, true, false, false, false}, 900, 0},   {1, {false, true, true, false, false}, 900, 2},
      {2, {false, true, false, false, true}, 900, 1},   {3, {false, true, false, true, false}, 900, 1},
      {4, {false, true, true, false, false}, 900, 0},   {5, {false, false, true, false, false}, 600, 0},
      {9, {false, false, false, false, false}, 900, 0},
  };
  // The same box is used for all types, so each call must also switch off the rows the last one
  // turned on.
  for (const Row& r : table) {
    box->ShowOption(static_cast<MaterialJumpType>(r.type), nullptr);
    std::vector<bool> shown;
    for (auto& row : box->lsOptions) shown.push_back(row->gameObject().activeSelf());
    EXPECT_EQ(shown, r.shown) << "type " << r.type;
    EXPECT_EQ(box->bg->rectTransform()->size().y, r.height) << "type " << r.type;
    EXPECT_EQ(box->bg->rectTransform()->size().x, 800) << "type " << r.type;
    EXPECT_EQ(box->getIndexTabSelected(), r.tab) << "type " << r.type;
  }
  EXPECT_EQ(box->_txtMess->text(), NotEnoughtCurrencyPanel::kMessage);
}

TEST_F(ShellFixture, NotEnoughShopJumpOpensTheShopTabAndClosesOnce) {
  auto* tabs = hud->Show<BottomPanel>(ShowType::KeepCurrent, true);
  hud->bottomPanel = tabs;
  int closed = 0;
  auto* box = hud->Show<NotEnoughtCurrencyPanel>(ShowType::KeepCurrent, true);
  box->ShowOption(MaterialJumpType::Meat, [&] { ++closed; });
  h.RunFrames(1);  // rows bound on their first frame

  // These rows do nothing when clicked: the box stays open and no shop appears.
  for (int row : {0, 4}) Pointer::Click(box->lsOptions[static_cast<std::size_t>(row)]->btnGo->gameObject());
  EXPECT_EQ(Stack(), "BottomPanel1 NotEnoughtCurrencyPanel1") << "only the Shop row acts";

  Pointer::Click(box->lsOptions[1]->btnGo->gameObject());
  auto* shop = hud->GetActivePanel<ShopPanel>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->selectedTab, 1);
  EXPECT_EQ(shop->navigation, ShopNavigation::Main);
  EXPECT_EQ(Stack(), "BottomPanel1 ShopPanel1");
  EXPECT_EQ(closed, 1);

  // The Shop tab is current now: a second jump does nothing at all.
  box = hud->Show<NotEnoughtCurrencyPanel>(ShowType::KeepCurrent, true);
  box->ShowOption(MaterialJumpType::Gem, nullptr);
  Pointer::Click(box->lsOptions[1]->btnGo->gameObject());
  // Still 1 from the first jump, so the open shop was not given its data a second time.
  EXPECT_EQ(shop->setDataCount, 1);
}

// The close action is tied to leaving the stack, not to being hidden. Pausing under A leaves the
// count at 0, and HideAll raises it to 1. The action is dropped once run, so showing the box again
// without ShowOption and dismissing it adds nothing.
TEST_F(ShellFixture, NotEnoughCloseActionRunsOnceWhenItLeavesTheStack) {
  int closed = 0;
  auto* box = hud->Show<NotEnoughtCurrencyPanel>(ShowType::KeepCurrent, true);
  box->ShowOption(MaterialJumpType::Gold, [&] { ++closed; });
  hud->Show<A>(ShowType::PauseCurrent, true);
  EXPECT_EQ(closed, 0) << "paused under A, still on the stack";
  hud->Hide<A>();
  EXPECT_TRUE(box->gameObject().activeSelf());
  hud->HideAll();
  EXPECT_EQ(closed, 1);
  box = hud->Show<NotEnoughtCurrencyPanel>(ShowType::KeepCurrent, true);
  hud->Show<B>(ShowType::DissmissCurrent, true);
  EXPECT_EQ(closed, 1) << "already run";
}

TEST_F(ShellFixture, WalletRedirectOpensTheBoxForTheMissingCurrency) {
  int closed = 0;
  // The third argument decides whether a shortfall opens the box; the callback becomes the box's
  // close action. With false, as in the second call below, the answer is just false and the stack
  // stays empty.
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::gem, 100, true, [&] { ++closed; }));
  auto* box = hud->GetActivePanel<NotEnoughtCurrencyPanel>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->_currentMaterialJumpType, MaterialJumpType::Gem);
  EXPECT_TRUE(box->lsOptions[2]->gameObject().activeSelf());
  hud->Hide<NotEnoughtCurrencyPanel>();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(CurrencyExt::IsEnough(CurrencyId::coin, 5, false, nullptr));
  EXPECT_EQ(Stack(), "");
}

// Unlike the message box, this prompt is still on the stack after its button has run the action.
TEST_F(ShellFixture, UpdatePromptRunsItsActionAndStaysOpen) {
  auto* prompt = hud->Show<GoogleLoginPanel>(ShowType::KeepCurrent, true);
  int runs = 0;
  prompt->ShowPanel("Update now", [&] { ++runs; });
  engine::Transform* button = prompt->transform().Find("Popup/BtnLogin");
  ASSERT_NE(button, nullptr);
  Pointer::Click(button->gameObject());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(prompt->txtDes->text(), "Update now");
  EXPECT_EQ(Stack(), "GoogleLoginPanel1");
}

TEST_F(ShellFixture, ToastsEachLastOneSecondOfGameTime) {
  engine::GameObject* host = engine::GameObject::Create("Notif", &hud->transform());
  auto* notif = host->AddComponent<ShowNotifUI>();
  notif->NotifLock = engine::Templates::Get("NotifLock");
  notif->OnBtnLockShowNotif("Need to pass Journey 3 to unlock it.");
  h.RunFor(0.5);
  notif->OnBtnLockShowNotif("second");
  // Counts active clones directly under the HUD, which is where toasts are placed, not under the
  // host object. Finished toasts are inactive and are skipped.
  auto toasts = [&] {
    int n = 0;
    for (engine::Transform* c : hud->transform().children())
      if (c->gameObject().name() == "NotifLock(Clone)" && c->gameObject().activeSelf()) ++n;
    return n;
  };
  EXPECT_EQ(toasts(), 2);
  // The HUD runs the game at speed 1.2, so the first toast is 1.1 x 1.2 = 1.32 s old in game time
  // and gone, while the second is at 0.72 s and still shown.
  h.RunFor(0.6);
  EXPECT_EQ(toasts(), 1);
  EXPECT_EQ(notif->notifPool.size(), 1u);
  engine::Time::SetTimeScale(0);
  h.RunFor(2);
  EXPECT_EQ(toasts(), 1) << "paused: the toast waits for the game";
  engine::Time::SetTimeScale(1);
  h.RunFor(0.5);
  EXPECT_EQ(toasts(), 0);
  notif->OnBtnLockShowNotif("reused");
  // The pool holds idle toasts. Both had finished, making two, and showing this one took one out;
  // a newly made toast would have left the size at 2.
  EXPECT_EQ(notif->notifPool.size(), 1u);
  EXPECT_EQ(toasts(), 1);
}
