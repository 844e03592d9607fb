/*
 * Scene names as shared constants, for calls that load a scene by name.
 */
#pragma once

struct SceneNames {
  static constexpr const char* Init = "Init";
  static constexpr const char* Services = "Services";
  static constexpr const char* Main = "Main";
  static constexpr const char* Battle = "Battle";
  static constexpr const char* Home = "Home";
};
