/*
 * Keeps one replaceable sink for story lines and falls back to the log, which gets the opening
 * text but not the rewards.
 */
#include "combat/Cards/CardStory.h"

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

namespace {

// A function-local static is built on first use, so code running during static initialization can
// reach it too.
CardStory::Sink& Current() {
  static CardStory::Sink sink;
  return sink;
}

engine::StaticResetHook resetHook{[] { Current() = nullptr; }};

}  // namespace

void CardStory::SetSink(Sink sink) { Current() = std::move(sink); }
void CardStory::ClearSink() { Current() = nullptr; }

void CardStory::RewardInformNoApply(const std::vector<RewardData>& rewards, const std::string& beginText) {
  if (Current()) {
    Current()(rewards, beginText);
    return;
  }
  engine::Debug::Log(beginText);
}

}  // namespace OrvaneTeam
