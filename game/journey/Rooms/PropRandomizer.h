#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

// Scatters at most one front and one back decoration prop on a backdrop piece.
class PropRandomizer : public engine::Behaviour {
 public:
  std::vector<std::string> fronts;  // prop template keys
  std::vector<std::string> backs;
  float frontDensity = 0.3f;
  float backDensity = 0.6f;
  engine::Ref<engine::GameObject> front;
  engine::Ref<engine::GameObject> back;

  void Init(float fd, float bd);

 private:
  void Place(const std::vector<std::string>& props, float density, engine::Vector3 at);
};

}  // namespace OrvaneTeam
