#pragma once
// Reply records declared with the path-table client.
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "items/ServerItem.h"

// An envelope whose payload stays JSON text.
struct MessageCallback {
  int code = 0;
  std::string message;
  std::string data;
};
ENGINE_JSON(MessageCallback, code, message, data)

struct PostDataRespone {
  int code = 0;
  std::string message;
};
ENGINE_JSON(PostDataRespone, code, message)

struct AFKData {
  std::vector<OrvaneTeam::ServerItem> rewards;
  engine::DateTime lastUpdateTime;
};
ENGINE_JSON(AFKData, rewards, lastUpdateTime)

// The reply of "api/pallowin/idle/claim".
struct AFKDataRespone {
  int code = 0;
  std::string message;
  AFKData data;
};
ENGINE_JSON(AFKDataRespone, code, message, data)
