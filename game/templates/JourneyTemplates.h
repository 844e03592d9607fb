#pragma once

namespace OrvaneTeam {

// Registers the journey's templates: the day events under their EventTypes names ("EMPTY", "Normal",
// "BadEvents", "ArcaneTower"), the arcane tower popup "ArcaneTowerPanel", the story log's "StoryBox" and
// "RewardStoryRow", and the backdrops "Room_Village", "Room_Port", "Room_Desert", "Room_Lake".
void RegisterJourneyTemplates();

}  // namespace OrvaneTeam
