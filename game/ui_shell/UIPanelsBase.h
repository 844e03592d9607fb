#pragma once
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "ui_shell/Panel.h"
#include "ui_shell/ShowType.h"

namespace OrvaneTeam {

// The type-independent part of the panel manager: the stack, the templates and the cache. Exact-type
// operations take the type as a std::type_index; the typed wrappers live in UIPanels<T>.
class UIPanelsBase : public engine::Behaviour {
 public:
  // The stack of open panels: index 0 is the bottom. A stacked panel may be hidden (paused).
  std::vector<engine::Ref<Panel>> panels;
  // One template prototype per screen class.
  std::vector<engine::Ref<Panel>> listPanelSource;
  // Hidden panels kept for reuse, in the order they were hidden.
  std::vector<engine::Ref<Panel>> _cachedPanels;

  // Adds the Panel of a registered template's prototype to listPanelSource; false (logged) when the key is
  // unknown or its root carries no Panel.
  bool AddPanelSource(std::string_view templateKey);

  void Hide(std::type_index type, bool checkShowCachePanel);
  void HideAll();
  void Back();
  void HideEmojiBurning(Panel* panel);
  bool CheckScrollCamera() const;
  virtual void UpdateActiveScroll() {}

  static std::type_index TypeOf(const Panel& panel) { return std::type_index(typeid(panel)); }

 protected:
  // Steps 2 to 8 of Show once the first stacked match is known; nullptr when no template exists (the stack
  // is then left as it was).
  Panel* ShowPanel(const std::type_info& type, Panel* current, ShowType showType, bool isLastParent);
  Panel* GetCachedOrCreatePanel(const std::type_info& type, ShowType showType);
  void ClearPanelCached(std::type_index type);
};

}  // namespace OrvaneTeam
