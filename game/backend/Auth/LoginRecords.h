#pragma once
// The account endpoints' request bodies and their common reply. Every token and password in these records is
// a credential: never logged, shown or saved.
#include <memory>
#include <string>

#include "engine/json/Json.h"

namespace Tessmor {

struct LoginCallBackData {
  std::string accessToken;
  std::string refreshToken;
  std::string accessTokenExpiry;
  std::string refreshTokenExpiry;
};
ENGINE_JSON(LoginCallBackData, accessToken, refreshToken, accessTokenExpiry, refreshTokenExpiry)

// The reply of "api/pallowin/auth/google", ".../login", ".../register" and ".../refresh-token".
struct MessageLoginCallBack {
  int code = 0;
  std::string message;
  std::shared_ptr<LoginCallBackData> data;
};
ENGINE_JSON(MessageLoginCallBack, code, message, data)

struct GoogleTokenRefreshSender {
  std::string refreshToken;
};
ENGINE_JSON(GoogleTokenRefreshSender, refreshToken)

struct UserLogin {
  std::string username;
  std::string password;
};
ENGINE_JSON(UserLogin, username, password)

struct UserRegister {
  std::string username;
  std::string password;
  std::string displayName;
  std::string email;
};
ENGINE_JSON(UserRegister, username, password, displayName, email)

}  // namespace Tessmor
