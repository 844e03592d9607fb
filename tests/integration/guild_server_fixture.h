#pragma once
// The stand-in's guild endpoints answered without a socket, on a fixed clock, with its state kept in a file so a
// test can edit it and restart the server from it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "devserver/DevServer.h"

namespace guildtest {

class GuildServerFixture : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  // `prefix` names the test's state folder.
  explicit GuildServerFixture(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix_ + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir_);
    options_.statePath = dir_ / "state.json";
    server_ = std::make_unique<pallowin::devserver::DevServer>(options_);
    server_->SetClock([this] { return now_; });
    token_ = server_->IssueTokens().accessToken;
  }
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

  json Call(const std::string& method, const std::string& path, const std::string& query = "",
            const json& body = nullptr) {
    pallowin::devserver::RecordedRequest request;
    request.method = method;
    request.path = "/api/pallowin/guild/" + path;
    request.query = query;
    request.headers = {{"Authorization", "Bearer " + token_}};
    if (!body.is_null()) {
      request.headers.emplace_back("Content-Type", "application/json");
      request.body = body.dump();
    }
    return json::parse(server_->HandleRequest(request).body);
  }
  json Post(const std::string& path, const json& body = nullptr) { return Call("POST", path, "", body); }
  json UserGuild() { return Call("GET", "user-guild"); }

  // Restarts the server from its own state after `edit` changed it (the sessions survive).
  void Restart(const std::function<void(json&)>& edit) {
    json state = json::parse(server_->StateJson());
    edit(state);
    server_.reset();
    std::ofstream(options_.statePath) << state.dump();
    server_ = std::make_unique<pallowin::devserver::DevServer>(options_);
    server_->SetClock([this] { return now_; });
  }
  void SetGems(long long gems) {
    Restart([&](json& state) { state["player"]["dataStorage"]["currencies"]["gem"] = gems; });
  }
  long long Gems() { return json::parse(server_->StateJson())["player"]["dataStorage"]["currencies"]["gem"]; }

  std::chrono::system_clock::time_point now_ =
      std::chrono::sys_days{std::chrono::year{2026} / 1 / 5} + std::chrono::hours(9);
  std::filesystem::path dir_;
  pallowin::devserver::DevServerOptions options_;
  std::unique_ptr<pallowin::devserver::DevServer> server_;
  std::string token_;

 private:
  std::string prefix_;
};

}  // namespace guildtest
