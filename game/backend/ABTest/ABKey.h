/*
 * Holds the exact strings that ABService looks up, both in the remote service and in its in-code
 * defaults, so changing a string here cuts it off from the value configured under the old one.
 */
#pragma once

namespace Tessmor {

// The remote-configuration keys the game reads.
struct ABKey {
  // The _id and _variant strings of a campaign must share the same stem, because
  // RebuildCampaignLists gets the second from the first: sample_0724_id becomes
  // sample_0724_variant.
  static constexpr const char* SAMPLE_0724_ID = "sample_0724_id";
  static constexpr const char* SAMPLE_0724_VARIANT = "sample_0724_variant";
  static constexpr const char* SAMPLE_0724_PARAM_0 = "sample_0724_param_0";
  static constexpr const char* SAMPLE_0724_PARAM_1 = "sample_0724_param_1";
  static constexpr const char* CONSTRUCT_PIRCE_0824_ID = "construct_price_0824_id";
  static constexpr const char* CONSTRUCT_PIRCE_0824_VARIANT = "construct_price_0824_variant";
  static constexpr const char* CONSTRUCT_PIRCE_0824_PARAM_BUILD_COIN = "construct_price_0824_build_coin";
  static constexpr const char* CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_COIN = "construct_price_0824_upgrade_coin";
  static constexpr const char* CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_GEM = "construct_price_0824_upgrade_gem";
  static constexpr const char* ECON_28112024_ID = "econ_28112024_id";
  static constexpr const char* ECON_28112024_VARIANT = "econ_28112024_variant";
  static constexpr const char* ECON_28112024_VARIABLE = "econ_28112024_variable";
  static constexpr const char* HALLOWEEN_EVENT_DURATION = "event_halloween_2024_duration";
  static constexpr const char* HALLOWEEN_EVENT_ENABLE = "event_halloween_2024_enable";
};

}  // namespace Tessmor
