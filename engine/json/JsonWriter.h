#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

class Value;

// Appends compact JSON (no white space) to a string. Commas are placed automatically. A writer can be put in
// an error state (Fail), which the serializer entry points report.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  // Shortest text that reads back to the same value; ".0" is appended to a whole number; NaN and the
  // infinities are written as the strings "NaN", "Infinity", "-Infinity".
  void Float(float value);
  void Double(double value);
  // A number token from its exact text. Text that is not a JSON number puts the writer in the error state.
  void Number(std::string_view text);
  // A string (or key) as UTF-8. Bytes that are not well-formed UTF-8 are written as U+FFFD, one for each
  // maximal ill-formed subpart, so the writer never produces a document the reader refuses.
  void String(std::string_view value);
  void BeginObject();
  void Key(std::string_view key);
  void EndObject();
  void BeginArray();
  void EndArray();
  void Write(const Value& value);

  void Fail(std::string message);
  bool Failed() const { return failed_; }
  const std::string& Error() const { return error_; }

  // The number texts used above, for callers that need them alone.
  static void AppendFloat(std::string& out, float value);
  static void AppendDouble(std::string& out, double value);
  static bool IsJsonNumber(std::string_view text);

 private:
  void Separate() {
    if (needComma_) out_.push_back(',');
    needComma_ = true;
  }

  std::string& out_;
  bool needComma_ = false;
  bool failed_ = false;
  std::string error_;
};

}  // namespace engine::json
