#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace OrvaneTeam {

// One board place: a dropped card moves here, swapping with the card already here.
class HeroDropHandler : public engine::Behaviour, public engine::IDropHandler {
 public:
  void OnDrop(engine::PointerEventData& eventData) override;
};

}  // namespace OrvaneTeam
