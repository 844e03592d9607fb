#pragma once
#include <iosfwd>
#include <string>

// Prints what a player would see: scene changes, the loading bar's text, the panel on top, messages. It looks
// once per frame and prints only what changed.
class PlayerTrace {
 public:
  explicit PlayerTrace(std::ostream& out) : out_(out) {}
  void Look();

 private:
  void Say(const std::string& what);
  std::ostream& out_;
  std::string scene_, loading_, topPanel_, message_;
};
