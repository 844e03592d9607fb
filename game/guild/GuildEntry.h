#pragma once
#include "engine/time/Task.h"

namespace OrvaneTeam {

// The way into the guild feature, for the home screen's guild button.
class GuildEntry {
 public:
  // Fetches the player's guild: with one, the guild hub opens (KeepCurrent) with the record; otherwise the
  // guild list opens and loads. The scene's panel manager gets the guild screens' templates on first use.
  static engine::Task<void> OpenGuild();
};

}  // namespace OrvaneTeam
