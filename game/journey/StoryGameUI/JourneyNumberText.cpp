#include "journey/StoryGameUI/JourneyNumberText.h"

#include <cstdio>

namespace OrvaneTeam {

std::string JourneyNumberText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", value);
  std::string text = buffer;
  if (text == "-0") text = "0";
  return text;
}

}  // namespace OrvaneTeam
