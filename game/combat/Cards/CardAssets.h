#pragma once
#include <memory>
#include <string>
#include <vector>

namespace OrvaneTeam {

class CardSkillBase;
class SkillEffect;

// The card and card-effect data assets of the content, by key. A card asset is loaded once and shared; it is
// never handed out for changing: a run takes its own copies (CopyForRun), with its own upgrade chain.
class CardAssets {
 public:
  // Every card of the content.
  static constexpr const char* kCardsLabel = "CardSkills";

  // The shared asset under `key`, or none (logged) when missing or unreadable.
  static std::shared_ptr<const CardSkillBase> Get(const std::string& key);
  // A run's own copy of the card and of every card of its upgrade chain; none when the asset is missing.
  static std::shared_ptr<CardSkillBase> CopyForRun(const std::string& key);
  // Run copies of every card the label lists, in its order (missing ones left out).
  static std::vector<std::shared_ptr<CardSkillBase>> CopiesForRun(const std::string& label = kCardsLabel);
  // The shared effect asset under `key`, or none (logged).
  static std::shared_ptr<const SkillEffect> Effect(const std::string& key);
  // Reads a card from JSON text, whatever its kind; its upgrade is left unresolved. None with `error` set.
  static std::unique_ptr<CardSkillBase> Parse(const std::string& text, std::string& error);
  static void RegisterKinds();
};

}  // namespace OrvaneTeam
