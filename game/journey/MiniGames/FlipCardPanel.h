#pragma once
#include <array>
#include <string>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Task.h"
#include "journey/MiniGames/FlipCardEvent.h"
#include "journey/MiniGames/FlipCardCoinIcon.h"
#include "journey/MiniGames/GoblinCard.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// The flip-card game: twelve face-down cards, three of each coin size and three more drawn (at most one
// Double). The first size of which three cards are turned wins; its claim goes to the server.
class FlipCardPanel : public Panel {
 public:
  int smallAmount = 0, mediumAmount = 0, bigAmount = 0, doubleAmount = 0;
  engine::Ref<engine::Transform> cardContainer;
  engine::Ref<engine::Button> btnOpenTreasure;
  std::string cardPrefab = "GoblinCard";
  std::vector<engine::Ref<FlipCardCoinIcon>> smallCardCoinIcons, mediumCardCoinIcons, bigCardCoinIcons;
  engine::Ref<engine::Transform> smallCardMilestoneContainer, mediumCardMilestoneContainer, bigCardMilestoneContainer;
  engine::Ref<engine::GameObject> smallCardBarWin, mediumCardBarWin, bigCardBarWin;
  engine::Ref<engine::Transform> textSmallContainer, textMediumContainer, textBigContainer;
  engine::Ref<engine::Text> textSmallValue, textMediumValue, textBigValue;
  engine::Ref<engine::Text> textSmallAmount, textMediumAmount, textBigAmount, textDoubleAmount;
  engine::Ref<FlipCardEvent> flipCardEvent;
  std::vector<engine::Ref<GoblinCard>> goblinCards;
  int smallCoinCount = 0, mediumCoinCount = 0, bigCoinCount = 0;
  int baseValue = 500;
  int smallValueReward = 500, mediumValueReward = 0, bigValueReward = 0;
  int apiTry = 3;
  // The cards lie in rows of gridColumns, one cell apart, in their shuffled order, centred in cardContainer.
  int gridColumns = 4;
  engine::Vector2 gridCell{200, 270};
  engine::Color textHighlightColor{1, 1, 49 / 255.0f, 1};  // #FFFF31
  engine::Color textNormalColor{1, 1, 1, 1};               // #FFFFFF
  bool hasDoneFLip = false;
  std::vector<engine::Ref<GoblinCard>> smallFlippedCards, mediumFlippedCards, bigFlippedCards;
  engine::Ref<GoblinCard> doubleCard;

  // The coin values of Small, Medium and Big at a journey level: (level x 0.1 + 1) x base in single
  // precision, cut toward zero, then 1, 2 and 6 times that.
  static std::array<int, 3> ValuesFor(int journeyLevel, int baseValue);
  // The panel that holds this card, when there is one.
  static FlipCardPanel* Owning(const GoblinCard& card);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void PlayEvent();
  void SetEvent(FlipCardEvent* eventRef) { flipCardEvent = eventRef; }
  void ResetCounter();
  void CheckMatch(GoblinCard& card);
  void CountDealt(FlipCardType type);
  // Whether the claim of the won size is settled (then the event is ending).
  bool ClaimSettled() const { return _claimSettled; }

 private:
  struct Size {
    int* faceDown;
    int* coins;
    std::vector<engine::Ref<FlipCardCoinIcon>>* pips;
    std::vector<engine::Ref<GoblinCard>>* flipped;
    engine::Ref<engine::Transform>* bar;
    engine::Ref<engine::GameObject>* barWin;
    engine::Ref<engine::Transform>* textContainer;
    engine::Ref<engine::Text>* valueText;
    int* value;
  };
  Size SizeOf(FlipCardType type);
  void Deal();
  void Shuffle();
  void LayOut(const std::vector<engine::Transform*>& cards);
  void WriteAmounts();
  void WriteValues(int factor);
  engine::Task<void> ShowReward(FlipCardType cardType);
  bool _claimSettled = false;
};

}  // namespace OrvaneTeam
