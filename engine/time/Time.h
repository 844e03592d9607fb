#pragma once

namespace engine {

// The frame clock, as the game reads it. Scaled values follow timeScale; unscaled ones are real time.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double timeAsDouble();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  // The longest real frame time whose fixed steps a frame runs (1/3 s by default): a longer frame runs only
  // that many steps and the simulation falls behind rather than stalling in catch-up.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  static bool inFixedTimeStep();
};

}  // namespace engine
