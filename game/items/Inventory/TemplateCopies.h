#pragma once
// Lists drawn from a hidden sample tile: the sample stays under its parent, every other child is a copy.
#include "engine/core/GameObject.h"

namespace OrvaneTeam {

// Hides the sample and destroys every other object under its parent.
void ClearCopies(engine::GameObject& sample);
// An active copy of the sample under the sample's parent; null when the copy cannot be made.
engine::GameObject* AddCopy(const engine::GameObject& sample);

}  // namespace OrvaneTeam
