// A sign-in or refresh reply cut short inside its token: the parse error names the place, and no log line
// carries any part of the token.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend/Auth/LoginRecords.h"
#include "engine/testing/Harness.h"
#include "foundation/Parsers/JsonParser.h"

namespace {

TEST(LoginReplyCut, ACutTokenIsNeverLogged) {
  const std::string token = "eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXBheWxvYWQtb2YtdGhlLXRva2Vu.SIGNATURE";
  const std::string reply = R"({"code":20000,"message":"OK","data":{"accessToken":")" + token +
                            R"(","refreshToken":"r","accessTokenExpiry":"2026-01-01T00:00:00Z"}})";
  const size_t start = reply.find(token);
  for (size_t cut : {start + 4, start + 9, start + 40, start + token.size() - 1}) {
    SCOPED_TRACE(cut);
    engine::testing::Harness h;
    OrvaneTeam::JsonParser parser;
    Tessmor::MessageLoginCallBack message;
    EXPECT_FALSE(parser.TryParse(reply.substr(0, cut), message));
    EXPECT_NE(parser.ErrorMessage.find("line 1, column"), std::string::npos) << parser.ErrorMessage;
    EXPECT_NE(parser.ErrorMessage.find("member 'accessToken'"), std::string::npos) << parser.ErrorMessage;
    // Even a few characters would be a prefix of the secret.
    const std::string prefix = token.substr(0, std::min<size_t>(8, cut - start));
    EXPECT_EQ(parser.ErrorMessage.find(prefix), std::string::npos) << parser.ErrorMessage;
    EXPECT_FALSE(h.HasLog(prefix));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Error parse "));
  }
}

}  // namespace
