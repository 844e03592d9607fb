#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

// Template keys interned for the fight's spawns: each key is looked up in the template registry once, then its
// prototype is found by the key's hash, so taking an effect or a shot from the pool compares no key names.
class TemplateKeys {
 public:
  // The prototype of `key`; none (not logged) for an empty or unknown key.
  static engine::GameObject* Find(std::string_view key);
};

}  // namespace OrvaneTeam
