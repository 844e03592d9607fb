#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace OrvaneTeam {

// Scrolls its renderer's main texture sideways at a steady speed (texture units per second).
class Parallax : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> mat;
  float distance = 0;
  float speed = 0;

  void Start() override;
  void Update() override;
};

}  // namespace OrvaneTeam
