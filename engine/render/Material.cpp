/*
 * Stores textures and offsets in slots keyed by property name. Reads leave the slots untouched,
 * while writes go through SlotFor, which creates a missing slot.
 */
#include "engine/render/Material.h"

namespace engine {

const std::optional<Texture>& Material::GetTexture(std::string_view property) const {
  // The method returns a reference, so the empty answer must outlive the call.
  static const std::optional<Texture> none;
  auto it = slots_.find(property);
  return it == slots_.end() ? none : it->second.texture;
}

void Material::SetTexture(std::string_view property, std::optional<Texture> texture) {
  SlotFor(property).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  auto it = slots_.find(property);
  return it == slots_.end() ? Vector2{} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) { SlotFor(property).offset = offset; }

Material::Slot& Material::SlotFor(std::string_view property) {
  auto it = slots_.find(property);
  // The lookup works on the view itself; an owning string is built only when a slot is added.
  if (it == slots_.end()) it = slots_.emplace(std::string(property), Slot{}).first;
  return it->second;
}

}  // namespace engine
