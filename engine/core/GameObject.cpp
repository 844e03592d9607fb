/*
 * Keeps each object's components in one list whose first slot is its transform, and works out
 * active state, scene and prototype status by walking up the parent chain. Creation, component
 * registration and notices of active changes go on to the World, which also supplies the object
 * list that the static lookups scan. The scene and prototype flags are read from the root, so a
 * child follows whatever root it hangs under.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return World::Get().NewObject(std::move(name), nullptr); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Get().NewObject(std::move(name), parent);
}

Scene* GameObject::scene() const {
  const GameObject* root = &transform_->root().gameObject();
  return root->prototype_ ? nullptr : root->scene_;
}

void GameObject::SetActive(bool active) {
  // Setting the current value again returns here, so neither the transform nor the World is
  // notified twice.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  transform_->OnActiveSelfChanged();
  World::Get().OnActiveChanged(*this);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this;;) {
    if (!g->activeSelf_ || g->dying_) return false;
    Transform* parent = g->transform_->parent();
    // A prototype root makes its whole tree inactive, even when every activeSelf_ on the way up is
    // true.
    if (parent == nullptr) return !g->prototype_;
    g = &parent->gameObject();
  }
}

bool GameObject::IsPrototype() const { return transform_->root().gameObject().prototype_; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  if (auto* replacement = dynamic_cast<Transform*>(component.get())) {
    // A specialised transform (RectTransform) takes the place of the plain one.
    replacement->TakeOver(*transform_);
    // The assignment to front() below destroys the old transform, so its state is taken over and
    // transform_ redirected beforehand.
    components_.front()->token_->alive = false;
    transform_ = replacement;
    components_.front() = std::move(component);
    return;
  }
  Component* raw = component.get();
  components_.push_back(std::move(component));
  World::Get().OnComponentAttached(*this, *raw);
}

GameObject* GameObject::Find(std::string_view name) {
  for (auto& go : World::Get().objects())
    if (go && go->IsAlive() && go->name_ == name && go->activeInHierarchy()) return go.get();
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (auto& go : World::Get().objects())
    if (go && go->IsAlive() && go->tag_ == tag && go->activeInHierarchy()) return go.get();
  return nullptr;
}

void DontDestroyOnLoad(GameObject* object) {
  if (IsAlive(object)) World::Get().MakePersistent(*object);
}

}  // namespace engine
