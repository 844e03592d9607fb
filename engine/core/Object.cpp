/*
 * Numbers engine objects in creation order and clears each one's shared life token on destruction,
 * so every Ref holding it turns false.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<detail::LifeToken>()) {}

Object::~Object() { token_->alive = false; }

void Object::Destroy(Object* object, float delay) {
  if (!engine::IsAlive(object)) return;
  World::Get().RequestDestroy(*object, delay);
}

}  // namespace engine
