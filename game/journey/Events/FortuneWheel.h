#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "journey/Events/FortuneWheelPiece.h"

namespace engine {
class AudioSource;
class Button;
class Transform;
}  // namespace engine

class FortuneWheelEvent;

namespace OrvaneTeam {

class StatBuffCard;

// The fortune wheel: its slices, the spin to a drawn slice, the tick sound, and the buff card of the Skill
// slice.
class FortuneWheel : public engine::Behaviour {
 public:
  engine::Ref<FortuneWheelEvent> fortuneWheelEvent;
  engine::Ref<engine::GameObject> prizeLayout;
  engine::Ref<engine::Transform> wheelCircle;
  std::string wheelPiecePrefab = "FortuneWheelSlice";
  engine::Ref<engine::Transform> wheelPiecesParent;
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr tickAudioClip;
  float volume = 0.5f;
  float pitch = 1;
  int spinDuration = 8;
  std::vector<FortuneWheelPiece> wheelPieces;
  engine::Ref<engine::Button> rerollBtn;
  engine::Ref<engine::Button> confirmBtn;
  std::vector<std::shared_ptr<StatBuffCard>> commonBuffs;
  std::function<void()> onSpinStartEvent;
  std::function<void(const FortuneWheelPiece&)> onSpinEndEvent;
  engine::Vector2 pieceMinSize{81, 146};
  engine::Vector2 pieceMaxSize{144, 213};
  int piecesMin = 2;
  int piecesMax = 12;
  float pieceAngle = 0, halfPieceAngle = 0, halfPieceAngleWithPaddings = 0;
  std::vector<int> nonZeroChancesIndices;
  // The held slice that ConfirmFortune applies; none once a spin has ended.
  std::optional<FortuneWheelPiece> tempPiece;
  bool hasReroll = false;
  bool isInit = false;
  std::string commonSkillName = "N/A";
  std::string commonSkillDes = "N/A";
  // The draws: a uniform index in [0, count) and a uniform float in [from, to]. Tests replace them.
  std::function<int(int)> randomIndex;
  std::function<float(float, float)> randomRange;

  bool IsSpinning() const { return _isSpinning; }
  // The stop angles of slice `index`: [left, right] around its centre, each the remainder by 360 with the
  // sign of the dividend.
  static std::pair<float, float> StopRange(int index, float pieceAngle, float halfPieceAngleWithPaddings);
  // The full turn of a spin ending at `r` degrees: never more than `spinSeconds` whole turns.
  static float TotalAngle(float r, int spinSeconds);
  // The slice under the pointer when the disc stands at `discZ` degrees.
  static int SliceAt(float discZ, float pieceAngle, int pieces);

  void Init();
  void Spin();
  void ReRollWheel();
  void ConfirmFortune();
  void GotCommonSkill();
  void OnSpinStart(std::function<void()> listener) { onSpinStartEvent = std::move(listener); }
  void OnSpinEnd(std::function<void(const FortuneWheelPiece&)> listener) { onSpinEndEvent = std::move(listener); }

  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void SpinEnd(FortuneWheelPiece piece);
  engine::Routine DoneSpin();
  FortuneWheelEvent* ActiveEvent() const;
  float DiscAngle() const;
  bool _isSpinning = false;
  float _prevAngle = 0, _currentAngle = 0;
  bool _isIndicatorOnTheLine = false;
  engine::Tween _spinTween;
};

}  // namespace OrvaneTeam
