/*
 * Defines the shared list of running events and registers a hook that empties it on reset.
 */
#include "foundation/Config/EventRunningData.h"

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

std::vector<EventData> EventRunningData::ListEvent;

namespace {
engine::StaticResetHook resetHook{[] { EventRunningData::Reset(); }};
}  // namespace

}  // namespace OrvaneTeam
