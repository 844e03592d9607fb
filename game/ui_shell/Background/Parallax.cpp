/*
 * Adds up the distance scrolled and writes it as the material's horizontal texture offset; without
 * a renderer only the distance grows.
 */
#include "ui_shell/Background/Parallax.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace OrvaneTeam {

void Parallax::Start() {
  if (auto* renderer = GetComponent<engine::Renderer>()) mat = renderer->material();
}

void Parallax::Update() {
  distance += speed * engine::Time::deltaTime();
  if (mat) mat->SetTextureOffset(engine::Material::kMainTex, {distance, 0});
}

}  // namespace OrvaneTeam
