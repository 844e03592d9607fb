#pragma once
#include <functional>
#include <string>

#include "guild/Edit/GuildTextForm.h"

namespace OrvaneTeam {

// The hall's rename form: 1000 gems (charged by the server) for a new guild name.
class GuildRename : public GuildTextForm {
 public:
  static constexpr int kPrice = 1000;  // gems

  engine::Ref<ButtonBase> btnConfirmRename;
  std::function<void(const std::string&)> _callback;

  // Opens the form; `callback` gets the new name once the server took it.
  void OnShow(std::function<void(const std::string&)> callback);
  void OnConfirm() override;

 protected:
  ButtonBase* ConfirmButton() const override { return btnConfirmRename.get(); }

 private:
  engine::Task<void> Confirm();
};

}  // namespace OrvaneTeam
