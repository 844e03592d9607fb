#pragma once

namespace OrvaneTeam {

// Registers the journey's templates: the day events under their EventTypes names ("EMPTY", "Normal",
// "BadEvents", "ArcaneTower"), the arcane tower popup "ArcaneTowerPanel", the story log's "StoryBox" and
// "RewardStoryRow", the backdrops "Room_Village", "Room_Port", "Room_Desert", "Room_Lake", and the home
// screen "AdventurePanel" with its small panels "MarketPanel", "ClearPanel" and "MileStonePanel".
void RegisterJourneyTemplates();

}  // namespace OrvaneTeam
