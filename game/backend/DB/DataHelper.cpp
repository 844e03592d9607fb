/*
 * Assembles a flat JSON object as text by hand, using the JSON writer just to quote and escape
 * each string.
 */
#include "backend/DB/DataHelper.h"

#include "engine/json/JsonWriter.h"

namespace Game {
namespace {
void AppendQuoted(std::string& out, const std::string& text) {
  std::string quoted;
  engine::json::Writer writer(quoted);
  writer.String(text);
  out += quoted;
}
}  // namespace

std::string DataHelper::QuickAPIBody(const std::vector<std::pair<std::string, std::string>>& values) {
  std::string body = "{\n";
  for (size_t i = 0; i < values.size(); ++i) {
    AppendQuoted(body, values[i].first);
    body += ": ";
    AppendQuoted(body, values[i].second);
    // The last pair gets no comma, an empty list gives "{\n}", and duplicate keys are all written.
    if (i + 1 < values.size()) body += ",";
    body += "\n";
  }
  body += "}";
  return body;
}

}  // namespace Game
