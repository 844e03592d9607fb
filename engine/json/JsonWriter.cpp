#include "engine/json/JsonWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/json/JsonValue.h"

namespace engine::json {
namespace {

// Shortest round-trip digits, laid out like the platform's "R" number format: plain notation while the
// decimal point lies within max(digit count, precision) places and no more than 3 zeros follow it, otherwise
// d.dddE+XX with at least two exponent digits. A whole number in plain notation gets ".0".
template <class F>
void AppendShortest(std::string& out, F value, int precision) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const char* p = buf;
  const char* end = result.ptr;
  if (*p == '-') {
    out.push_back('-');
    ++p;
  }
  char digits[32];
  int count = 0;
  while (p < end && *p != 'e') {
    if (*p != '.') digits[count++] = *p;
    ++p;
  }
  int exponent = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  if (count == 1 && digits[0] == '0') {
    out += "0.0";
    return;
  }
  const int point = exponent + 1;  // value = 0.d1d2... x 10^point
  const bool scientific = point > std::max(count, precision) || point < -3;
  if (!scientific) {
    if (point <= 0) {
      out += "0.";
      out.append(static_cast<size_t>(-point), '0');
      out.append(digits, static_cast<size_t>(count));
    } else if (point >= count) {
      out.append(digits, static_cast<size_t>(count));
      out.append(static_cast<size_t>(point - count), '0');
      out += ".0";
    } else {
      out.append(digits, static_cast<size_t>(point));
      out.push_back('.');
      out.append(digits + point, static_cast<size_t>(count - point));
    }
    return;
  }
  out.push_back(digits[0]);
  if (count > 1) {
    out.push_back('.');
    out.append(digits + 1, static_cast<size_t>(count - 1));
  }
  out.push_back('E');
  const int e = point - 1;
  out.push_back(e < 0 ? '-' : '+');
  const int magnitude = e < 0 ? -e : e;
  if (magnitude < 10) out.push_back('0');
  out += std::to_string(magnitude);
}

bool NonFinite(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "\"NaN\"";
  } else if (std::isinf(value)) {
    out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  } else {
    return false;
  }
  return true;
}

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when the bytes there are ill-formed;
// then `bad` is the length of the maximal ill-formed subpart (the bytes one replacement character stands for).
// The rules are the reader's: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t Utf8SequenceLength(std::string_view s, size_t i, size_t& bad) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    bad = 1;
    return 0;
  }
  for (size_t k = 1; k < length; ++k) {
    const int next = i + k < s.size() ? byte(i + k) : 0;
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
      bad = k;
      return 0;
    }
  }
  return length;
}

// Escapes quotes, backslashes and control characters. Bytes that are not well-formed UTF-8 (a text cut inside a
// character, Latin-1 bytes) are written as U+FFFD, one per maximal ill-formed subpart, so the output is always
// a document the reader accepts.
void AppendEscaped(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      size_t bad = 0;
      if (const size_t length = Utf8SequenceLength(s, i, bad); length > 0) {
        i += length - 1;
        continue;
      }
      out.append(s.data() + run, i - run);
      out += "\xEF\xBF\xBD";
      i += bad - 1;
      run = i + 1;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
  }
  out.append(s.data() + run, s.size() - run);
  out.push_back('"');
}

}  // namespace

void Writer::AppendFloat(std::string& out, float value) {
  if (!NonFinite(out, value)) AppendShortest(out, value, 7);
}

void Writer::AppendDouble(std::string& out, double value) {
  if (!NonFinite(out, value)) AppendShortest(out, value, 15);
}

bool Writer::IsJsonNumber(std::string_view t) {
  size_t i = 0;
  const auto digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  if (i < t.size() && t[i] == '-') ++i;
  if (!digit(i)) return false;
  if (t[i] == '0') {
    ++i;
  } else {
    while (digit(i)) ++i;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == t.size();
}

void Writer::Null() {
  Separate();
  out_ += "null";
}

void Writer::Bool(bool value) {
  Separate();
  out_ += value ? "true" : "false";
}

void Writer::Int(int64_t value) {
  Separate();
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
}

void Writer::UInt(uint64_t value) {
  Separate();
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, r.ptr);
}

void Writer::Float(float value) {
  Separate();
  AppendFloat(out_, value);
}

void Writer::Double(double value) {
  Separate();
  AppendDouble(out_, value);
}

void Writer::Number(std::string_view text) {
  Separate();
  if (!IsJsonNumber(text)) {
    std::string message(text.substr(0, 64));
    message += " is not a JSON number";
    Fail(std::move(message));
    out_ += "0";
    return;
  }
  out_ += text;
}

void Writer::String(std::string_view value) {
  Separate();
  AppendEscaped(out_, value);
}

void Writer::BeginObject() {
  Separate();
  out_.push_back('{');
  needComma_ = false;
}

void Writer::Key(std::string_view key) {
  Separate();
  AppendEscaped(out_, key);
  out_.push_back(':');
  needComma_ = false;
}

void Writer::EndObject() {
  out_.push_back('}');
  needComma_ = true;
}

void Writer::BeginArray() {
  Separate();
  out_.push_back('[');
  needComma_ = false;
}

void Writer::EndArray() {
  out_.push_back(']');
  needComma_ = true;
}

void Writer::Write(const Value& value) {
  switch (value.Type()) {
    case ValueType::Null: Null(); break;
    case ValueType::Bool: Bool(value.BoolValue()); break;
    case ValueType::Number:
      switch (value.Kind()) {
        case NumberKind::Int: Int(value.IntValue()); break;
        case NumberKind::UInt: UInt(value.UIntValue()); break;
        case NumberKind::Float:
        case NumberKind::Big:
          Separate();
          out_ += value.NumberText();
          break;
      }
      break;
    case ValueType::String: String(value.StringValue()); break;
    case ValueType::Array:
      BeginArray();
      for (const auto& item : value.Items()) Write(item);
      EndArray();
      break;
    case ValueType::Object:
      BeginObject();
      for (size_t i = 0; i < value.Size(); ++i) {
        Key(value.Keys()[i]);
        Write(value.Items()[i]);
      }
      EndObject();
      break;
  }
}

void Writer::Fail(std::string message) {
  if (failed_) return;  // the first error is the one worth reporting
  failed_ = true;
  error_ = std::move(message);
}

}  // namespace engine::json
