#pragma once
#include <functional>
#include <string>

#include "guild/Edit/GuildTextForm.h"

namespace OrvaneTeam {

// The hall's description form (free). It stays open after a change; cancel closes it.
class GuildUpdateDescription : public GuildTextForm {
 public:
  engine::Ref<ButtonBase> btnConfirm;
  std::function<void(const std::string&)> _callback;

  void OnShow(std::function<void(const std::string&)> callback);
  void OnConfirm() override;

 protected:
  ButtonBase* ConfirmButton() const override { return btnConfirm.get(); }

 private:
  engine::Task<void> Confirm();
};

}  // namespace OrvaneTeam
