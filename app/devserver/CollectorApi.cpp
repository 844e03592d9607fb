/*
 * Adds the length of a posted list to a running counter without reading the events; any other body
 * is refused.
 */
#include "devserver/CollectorApi.h"

#include "devserver/RequestFields.h"

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

Json CollectorApi::PostAnalytics(const ApiCall& call) {
  if (!call.input.is_array()) throw ApiError(wire::kBadRequest, "Expected a list of events");
  state_.analyticsEvents += static_cast<long long>(call.input.size());
  return wire::Success(nullptr);
}

}  // namespace pallowin::devserver
