#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object with a material (nothing reaches pixels; the material's state is what is read). Each
// renderer starts with a material of its own; several renderers can be given one shared material.
class Renderer : public Component {
 public:
  Renderer() : material_(std::make_shared<Material>()) {}

  // Never null.
  const std::shared_ptr<Material>& material() const { return material_; }
  // A null material is replaced by a fresh one.
  void SetMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
  }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }

 private:
  std::shared_ptr<Material> material_;
  bool enabled_ = true;
};

}  // namespace engine
