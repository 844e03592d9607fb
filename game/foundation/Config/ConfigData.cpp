/*
 * Defines the shared server configuration and resets it by putting a new empty record in place;
 * code that kept the old pointer still holds the old record.
 */
#include "foundation/Config/ConfigData.h"

#include "backend/Records/ConfigRecords.h"
#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

std::shared_ptr<InitUserConfigWrapper> ConfigData::ServerConfig = std::make_shared<InitUserConfigWrapper>();

namespace {
engine::StaticResetHook resetHook{[] { ConfigData::Reset(); }};
}  // namespace

void ConfigData::Reset() { ServerConfig = std::make_shared<InitUserConfigWrapper>(); }

}  // namespace OrvaneTeam
