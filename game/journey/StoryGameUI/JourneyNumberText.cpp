/*
 * Formats numbers for journey texts and fills values into template texts.
 */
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

std::string FillFirstArgument(std::string text, const std::string& value) {
  // Searching on after the inserted value keeps a value that itself contains "{0}" from being
  // replaced endlessly.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

}  // namespace OrvaneTeam
