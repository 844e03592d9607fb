/*
 * Holds three replaceable callbacks through which the squad code reaches the home map and the
 * collection view without including them. The setters store a callback, and the matching calls
 * forward to it or do nothing when it is empty.
 */
#include "home/Squad/HomeSquadSeam.h"

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {
namespace {

struct Hooks {
  HomeSquadSeam::Action instantiateTeam;
  HomeSquadSeam::FiguresAction showTeam;
  HomeSquadSeam::HeroAction heroSelected;
};

// The hooks are created on first use, so they exist even if a setter runs during static
// initialisation.
Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}

// Resetting replaces the whole struct, so callbacks of a former scene are not kept.
engine::StaticResetHook resetHook{[] { Installed() = Hooks{}; }};

}  // namespace

void HomeSquadSeam::SetInstantiateTeam(Action rebuild) { Installed().instantiateTeam = std::move(rebuild); }
void HomeSquadSeam::SetShowTeam(FiguresAction show) { Installed().showTeam = std::move(show); }
void HomeSquadSeam::SetHeroSelected(HeroAction show) { Installed().heroSelected = std::move(show); }

void HomeSquadSeam::InstantiateTeam() {
  // Calling a copy lets the callback install another one while it is still running.
  if (auto hook = Installed().instantiateTeam) hook();
}

void HomeSquadSeam::ShowTeam(const std::vector<HomeMapFigure>& figures) {
  if (auto hook = Installed().showTeam) hook(figures);
}

void HomeSquadSeam::HeroSellected(const PlayerCharacter& hero) {
  if (auto hook = Installed().heroSelected) hook(hero);
}

}  // namespace OrvaneTeam
