#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// The raid texts that lobby and fight share.
struct GuildRaidFormat {
  struct HealthBar {
    float value = 0.0f;  // the whole health (0 when negative) over the maximum; 0 when the maximum is not above 0
    std::string text;    // "{health}/{maxHp}({percent}%)"
  };
  static HealthBar Health(float health, float maxHp);
  // A float as the server's numbers read: integral values without decimals.
  static std::string Number(float value);
  // The layer of every renderer under `root`.
  static void SetRendererLayer(engine::GameObject& root, int layer);
};

}  // namespace OrvaneTeam
