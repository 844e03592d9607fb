/*
 * Switches one talent button between its normal and maxed look; the caller supplies both the level
 * and the cap.
 */
#include "home/Talent/TalentUpUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void TalentUpUI::Draw(int level, int maxLevel) {
  isMax = level >= maxLevel;
  if (upBtn) upBtn->SetInteractable(!isMax);
  if (levelTxt) levelTxt->SetText(isMax ? std::string("Max") : "Lv." + std::to_string(level));
  // Index 1 is the maxed sprite; with a shorter list the background stays as it was.
  const std::size_t sprite = isMax ? 1 : 0;
  if (bgBtn && sprite < imageBg.size()) bgBtn->SetSprite(imageBg[sprite]);
  if (buffAddtxt) buffAddtxt->SetColor(isMax ? engine::Color::white() : engine::Color(0, 1, 0, 1));
  if (currentObj) currentObj->SetActive(!isMax);
  if (MaxObj) MaxObj->SetActive(isMax);
}

}  // namespace OrvaneTeam
