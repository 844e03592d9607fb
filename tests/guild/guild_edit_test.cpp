// The master's edits from the hall: rename, description and emblem.
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guild/Edit/GuildEmblemToggle.h"
#include "guild/Edit/GuildRename.h"
#include "guild/Edit/GuildUpdateDescription.h"
#include "guild/guild_edit_fixture.h"
#include "ui_shell/ButtonBase.h"

using namespace OrvaneTeam;

namespace {

struct GuildEdits : guildtest::GuildFakeScene {
  GuildInfoPanel* hall = nullptr;
  // The hall works on this same shared record, so the tests read it to see whether an edit reached
  // the data.
  std::shared_ptr<UserGuilData> data = Guild(GuildRoleEnum::Master);
  void SetUp() override {
    GuildFakeScene::SetUp();
    hall = OpenHall(data);
  }
};

TEST_F(GuildEdits, OnlyTheMasterSeesTheEditButtons) {
  EXPECT_TRUE(hall->btnEditGuildName->gameObject().activeSelf());
  // Init is run again on the open hall with a lower role. The edit buttons must go, while the join
  // requests stay available to a vice master.
  hall->Init(Guild(GuildRoleEnum::ViceMaster));
  EXPECT_FALSE(hall->btnEditGuildName->gameObject().activeSelf());
  EXPECT_FALSE(hall->btnEditGuildAvatar->gameObject().activeSelf());
  EXPECT_TRUE(hall->btnJoinRequest->gameObject().activeSelf());
}

TEST_F(GuildEdits, ARenameNeedsAThousandGemsAndANameAndSendsOnlyTheName) {
  GuildRename* form = hall->guildRename.get();
  // One gem short of the price: the form opens, but its confirm button is dead. OnEditName is
  // called again below because the wallet is checked when the form opens.
  SetGems(999);
  hall->OnEditName();
  EXPECT_TRUE(form->gameObject().activeSelf());
  EXPECT_FALSE(form->btnConfirmRename->interactable());
  SetGems(1000);  // exactly the price is enough
  hall->OnEditName();
  ASSERT_TRUE(form->btnConfirmRename->interactable());
  EXPECT_EQ(form->txtInfo->text(), "20 Characters remaining");

  // The placeholder's colour is kept to prove that the flash ends. The red is set at once on the
  // tap, and 0.3 s is enough for it to fade back.
  const engine::Color base = form->txtInputTextHolder->color();
  Tap(form->btnConfirmRename);
  EXPECT_EQ(form->txtInputTextHolder->color().g, 0) << "an empty name flashes the placeholder red";
  h.RunFor(0.3);
  EXPECT_EQ(form->txtInputTextHolder->color().g, base.g);
  EXPECT_EQ(Sent(ApiTypes::GuildUpdateGuildInfo), 0u);

  form->inputField->SetText("Hawks");
  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kRefused);
  Tap(form->btnConfirmRename);
  h.RunFrames(4);
  EXPECT_TRUE(form->gameObject().activeSelf()) << "a refused rename keeps the form open";
  EXPECT_TRUE(form->btnConfirmRename->interactable());
  EXPECT_TRUE(h.HasLog("Some thing error"));
  // The bold tags are how the hall first writes the name. A successful rename below writes the
  // plain text instead.
  EXPECT_EQ(hall->txtGuildName->text(), "<b>Owls</b>");

  h.RunFor(0.6);  // the client paces posts of one kind
  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kOk);
  Tap(form->btnConfirmRename);
  h.RunFrames(4);
  // Fields that were not edited go out empty, with a null type, so the body carries the new name
  // alone.
  EXPECT_EQ(LastBody(ApiTypes::GuildUpdateGuildInfo), R"({"name":"Hawks","description":"","type":null,"guildIcon":""})");
  EXPECT_FALSE(form->gameObject().activeSelf());
  EXPECT_EQ(hall->txtGuildName->text(), "Hawks");
  EXPECT_EQ(data->guild->name, "Hawks");
  // 1000 gems minus the price of 1000 leaves 0.
  EXPECT_EQ(CurrencyExt::Amount(CurrencyId::gem), 0) << "the wallet follows the server's charge, once";
}

TEST_F(GuildEdits, ADescriptionIsFreeAndTheFormStaysOpen) {
  GuildUpdateDescription* form = hall->guildUpdateDescription.get();
  hall->OnEditDescription();
  // The input is still empty, so the tap sends nothing. No gems are set in this test, and the edit
  // goes through all the same.
  Tap(form->btnConfirm);
  h.RunFor(0.3);
  EXPECT_EQ(Sent(ApiTypes::GuildUpdateGuildInfo), 0u);

  form->inputField->SetText("Hoot <i>loud</i>");
  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kOk);
  Tap(form->btnConfirm);
  h.RunFrames(4);
  EXPECT_EQ(LastBody(ApiTypes::GuildUpdateGuildInfo),
            R"({"name":"","description":"Hoot <i>loud</i>","type":null,"guildIcon":""})");
  EXPECT_TRUE(form->gameObject().activeSelf());
  EXPECT_TRUE(form->btnConfirm->interactable());
  EXPECT_EQ(hall->txtDescription->text(), "Hoot <i>loud</i>");
  // Rich text is switched off, so tags typed by a player appear as plain characters and do not
  // style the hall.
  EXPECT_FALSE(hall->txtDescription->supportRichText());
  EXPECT_EQ(data->guild->guildDeclaration, "Hoot <i>loud</i>");
  // A saved description leaves the form open, so only cancel closes it here.
  Tap(form->btnCancel);
  EXPECT_FALSE(form->gameObject().activeSelf());
}

TEST_F(GuildEdits, TheEmblemEditorSendsTheChosenSpriteName) {
  hall->OnEditAvatar();
  h.RunFrames(3);
  EXPECT_FALSE(hall->infoPanel->activeSelf());
  // There is one toggle per sprite at the same index, and the checks below rely on that. At least
  // three are needed because index 2 is used.
  ASSERT_EQ(hall->_emblemToggles.size(), hall->_iconSprites.size());
  ASSERT_GE(hall->_emblemToggles.size(), 3u);

  // Untouched, the first emblem goes.
  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kOk);
  Tap(hall->btnModifyAvatar);
  h.RunFrames(4);
  EXPECT_EQ(LastBody(ApiTypes::GuildUpdateGuildInfo), R"({"name":"","description":"","type":null,"guildIcon":"Emblem1"})");
  EXPECT_TRUE(hall->infoPanel->activeSelf());

  hall->OnEditAvatar();
  // The edit above was a POST of the same kind, so the wait gets past the client's pacing before
  // the next one.
  h.RunFor(0.6);
  hall->_emblemToggles[0]->OnSelect();
  engine::testing::Pointer::Click(hall->_emblemToggles[2]->gameObject());
  h.RunFrames(1);
  // Choosing the third emblem has to clear the tick of the first, so one choice is shown at a
  // time.
  EXPECT_FALSE(hall->_emblemToggles[0]->tickIcon->activeSelf());
  EXPECT_TRUE(hall->_emblemToggles[2]->tickIcon->activeSelf());
  engine::testing::Pointer::Click(hall->_emblemToggles[2]->gameObject());
  h.RunFrames(1);
  EXPECT_TRUE(hall->_emblemToggles[2]->tickIcon->activeSelf()) << "the current choice stays ticked";
  EXPECT_EQ(hall->_emblemToggles.size(), hall->_iconSprites.size()) << "toggles are made once";

  fake->Respond(Path(ApiTypes::GuildUpdateGuildInfo), 200, kOk);
  Tap(hall->btnModifyAvatar);
  h.RunFrames(4);
  // The chosen sprite's name is what gets stored in the guild record, and the hall's own icon
  // switches to that sprite too.
  const std::string third = hall->_iconSprites[2].name;
  EXPECT_EQ(data->guild->guildIcon, third);
  EXPECT_EQ(hall->guildIcon->sprite()->name, third);

  // A choice outside the hall's list sends nothing.
  h.RunFor(0.6);
  hall->OnToggleEmlemSelect(99);
  // The wait above rules out the client's pacing as the reason for silence: the count stays the
  // same because index 99 has no sprite.
  const size_t before = Sent(ApiTypes::GuildUpdateGuildInfo);
  hall->OnModifyAvatar();
  h.RunFrames(4);
  EXPECT_EQ(Sent(ApiTypes::GuildUpdateGuildInfo), before);
  EXPECT_EQ(data->guild->guildIcon, third);
}

}  // namespace
