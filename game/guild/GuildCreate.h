#pragma once
#include "guild/Edit/GuildTextForm.h"

namespace OrvaneTeam {

// The form that founds a guild for 1000 gems (charged by the server).
class GuildCreate : public GuildTextForm {
 public:
  static constexpr int kPrice = 1000;  // gems

  engine::Ref<ButtonBase> btnConfirmRename;

  // Opens the form: confirm only with 1000 gems, an empty name and the full count of characters left.
  void OnShow();
  void OnConfirm() override;

 protected:
  ButtonBase* ConfirmButton() const override { return btnConfirmRename.get(); }

 private:
  engine::Task<void> Confirm();
};

}  // namespace OrvaneTeam
