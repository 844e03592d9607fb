/*
 * Redraws a list from a hidden sample: ClearCopies empties the parent down to the sample, then
 * each AddCopy adds one visible sibling.
 */
#include "items/Inventory/TemplateCopies.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace OrvaneTeam {

void ClearCopies(engine::GameObject& sample) {
  sample.SetActive(false);
  engine::Transform* parent = sample.transform().parent();
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent->GetChild(i)->gameObject();
    if (&child != &sample) engine::Object::Destroy(&child);
  }
}

engine::GameObject* AddCopy(const engine::GameObject& sample) {
  engine::GameObject* copy = engine::Instantiate(&sample, sample.transform().parent());
  // ClearCopies leaves the sample inactive, so the copy is switched on here.
  if (copy != nullptr) copy->SetActive(true);
  return copy;
}

}  // namespace OrvaneTeam
