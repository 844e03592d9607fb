#pragma once

namespace engine {
class Scene;
}

namespace OrvaneTeam {

// Adds the journey's objects to the battle scene being built: the run driver with its backdrop, the stat-change
// applier, rewards, party level, reward icons, the story log and the HUD's Next button, plus the scene's panel
// manager (made when the scene has none) holding the journey's popups. The squad (a RunSquad) is the battle
// scene's own; the journey finds it when it starts.
void AddJourneyObjects(engine::Scene& scene);

}  // namespace OrvaneTeam
