/*
 * Turns a sprite table entry into a texture by copying its name and size, and warns instead of
 * failing when the key is unknown.
 */
#include "engine/render/Texture.h"

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/log/Debug.h"

namespace engine {

std::optional<Texture> Texture::Find(std::string_view key) {
  std::optional<Sprite> sprite = ContentStore::ReadSprite(key);
  if (!sprite) {
    Debug::LogWarning(fmt::format("Texture: no texture \"{}\"", key));
    return std::nullopt;
  }
  return Texture(sprite->name, sprite->width, sprite->height);
}

}  // namespace engine
