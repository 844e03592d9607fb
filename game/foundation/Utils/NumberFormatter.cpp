/*
 * Shortens large numbers with suffixes from a table that is loaded on the first Format call or
 * supplied through SetConfig. Without a usable table, numbers are printed in full.
 */
#include "foundation/Utils/NumberFormatter.h"

#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/Utils/DecimalText.h"

namespace OrvaneTeam {
namespace {

std::optional<NumberSuffixs> _config;
bool loadTried = false;

engine::StaticResetHook resetHook{[] {
  _config.reset();
  loadTried = false;
}};

}  // namespace

void NumberFormatter::LoadConfig() {
  if (_config || loadTried) return;
  // Set before the read, so a missing or unreadable asset is tried once and not again on each
  // Format call.
  loadTried = true;
  const std::optional<std::string> text = engine::ContentStore::ReadText("NumberSuffixs");
  if (!text) {
    engine::Debug::LogWarning("NumberFormatter: the text asset NumberSuffixs is missing; numbers stay plain");
    return;
  }
  JsonParser parser;
  NumberSuffixs table;
  if (parser.TryParse(*text, table) && !JsonParser::HoldsNoValue(*text)) _config = std::move(table);
}

void NumberFormatter::SetConfig(std::optional<NumberSuffixs> config) {
  _config = std::move(config);
  // Passing an empty config therefore makes the next Format try the asset again.
  loadTried = false;
}

std::string NumberFormatter::Format(std::int64_t number) {
  LoadConfig();
  if (!_config || _config->suffixes.empty()) return std::to_string(number);
  const NumberSuffixEntry* chosen = nullptr;
  for (const auto& entry : _config->suffixes) {
    // Stopping here requires thresholds in ascending order; the last one not above the number
    // wins.
    if (entry.threshold > number) break;
    chosen = &entry;
  }
  // Covers numbers below the first threshold and avoids dividing by zero.
  if (chosen == nullptr || chosen->threshold == 0) return std::to_string(number);
  return DecimalText::Trimmed(static_cast<double>(number) / static_cast<double>(chosen->threshold), 2) +
         chosen->suffix;
}

}  // namespace OrvaneTeam
