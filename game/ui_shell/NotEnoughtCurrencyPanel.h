#pragma once
#include <functional>
#include <vector>

#include "ui_shell/Panel.h"
#include "ui_shell/RedirectOptionItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// The not-enough-currency box: the ways to get more of a material, with a jump to the shop.
class NotEnoughtCurrencyPanel : public Panel {
 public:
  static constexpr const char* kMessage =
      "Opps, seem like you missing something for this. Do you want to get some more?";

  engine::Ref<engine::Text> _txtMess;
  // Five rows, index 0 to 4.
  std::vector<engine::Ref<RedirectOptionItem>> lsOptions;
  engine::Ref<engine::Image> bg;
  float bgHeightMax = 0;
  float bgHeightMin = 0;
  MaterialJumpType _currentMaterialJumpType = MaterialJumpType::Gold;
  std::function<void()> _onCloseCallback;

  void Start() override;

  void ShowOption(MaterialJumpType type, std::function<void()> onClose);
  // The base hide; the close action runs once, when the box leaves the panel stack (not when a panel shown
  // over it only pauses it).
  void Hide(const std::any& data) override;
  void OnSelectRedirectOption(RedirectOptionType type);
  int getIndexTabSelected() const;
};

}  // namespace OrvaneTeam
