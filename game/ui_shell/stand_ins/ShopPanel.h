#pragma once
#include <cstdint>

#include "ui_shell/Panel.h"

namespace OrvaneTeam {

struct UserGuilData;

enum class ShopNavigation : int32_t { Main = 0, Guild = 1 };

// The shop screen, as far as the UI shell opens it: the page and tab asked for. The shop subsystem owns it.
class ShopPanel : public Panel {
 public:
  void SetData(ShopNavigation nav, int tabIndex, const UserGuilData* data) {
    navigation = nav;
    selectedTab = tabIndex;
    guildData = data;
    ++setDataCount;
  }
  ShopNavigation navigation = ShopNavigation::Main;
  int selectedTab = -1;
  const UserGuilData* guildData = nullptr;
  int setDataCount = 0;
};

}  // namespace OrvaneTeam
