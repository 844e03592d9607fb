// The stand-in server's request handling without a socket. The input is a request as it arrives on the wire:
//   METHOD /path?query
//   Name: value            (headers, up to the first empty line)
//
//   body
// "$TOKEN" in a header stands for a valid access token, so the inputs reach past the sign-in check.
// A reply must be a JSON envelope whatever the request was.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"
#include "support/FuzzCheck.h"

namespace {

using pallowin::devserver::RecordedRequest;

std::string_view NextLine(std::string_view& rest) {
  const auto end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

RecordedRequest ReadRequest(std::string_view input, const std::string& token) {
  RecordedRequest request;
  std::string_view line = NextLine(input);
  const auto space = line.find(' ');
  request.method = std::string(line.substr(0, space));
  std::string_view target = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  const auto question = target.find('?');
  request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
  while (!input.empty()) {
    line = NextLine(input);
    if (line.empty()) break;
    const auto colon = line.find(':');
    std::string name(line.substr(0, colon));
    std::string value;
    if (colon != std::string_view::npos) {
      std::string_view v = line.substr(colon + 1);
      while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
      value = std::string(v);
    }
    for (auto at = value.find("$TOKEN"); at != std::string::npos; at = value.find("$TOKEN", at + token.size())) {
      value.replace(at, 6, token);
    }
    request.headers.emplace_back(std::move(name), std::move(value));
  }
  request.body = std::string(input);
  return request;
}

pallowin::devserver::DevServer& Server() {
  // One server for the whole run: making one reads every fixture and content table, which cost far more than
  // the request. Its clock stands still, so no input sees energy regenerate or a day turn that another did not.
  static pallowin::devserver::DevServer* server = [] {
    auto* made = new pallowin::devserver::DevServer();
    made->SetClock([at = made->Now()] { return at; });
    return made;
  }();
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Back to the state the server was made with, so that a finding replays from its input alone.
  pallowin::devserver::DevServer& server = Server();
  server.ResetState();
  const std::string token = server.IssueTokens().accessToken;
  const RecordedRequest request =
      ReadRequest(std::string_view(reinterpret_cast<const char*>(data), size), token);
  const auto reply = server.HandleRequest(request);
  if (reply.contentType.find("json") != std::string::npos) {
    const auto body = nlohmann::json::parse(reply.body, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded() || !body.is_object() || !body.contains("code")) {
      pallowin::fuzz::Fail("devserver reply", "the reply is not an envelope: " + reply.body);
    }
  }
  // The state it keeps must stay writable.
  (void)server.StateJson();
  return 0;
}
