// The stand-in's choice of reply encoding: the client offers every encoding it can decode, and the stand-in must
// not answer with the slowest one. Loopback and small replies go out plain; others as fast gzip.
#include "devserver/DevServer.h"
#include "devserver/HttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <string>

namespace {

using nlohmann::json;
using pallowin::devserver::DevServer;
using pallowin::devserver::DevServerOptions;
using pallowin::devserver::HttpServer;

// What the game's transport sends: every encoding libcurl decodes.
const httplib::Headers kGameOffer{{"Accept-Encoding", "deflate, gzip, br, zstd"}};

// Inflates one whole gzip stream in a single call. In zlib, 15 + 16 asks for the largest window
// and a gzip header, so a bare deflate or zlib stream fails. The buffer holds 1 MiB; longer output
// never reaches Z_STREAM_END and gives an empty string, as does any other failure.
std::string Gunzip(const std::string& in) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) return {};
  std::string out(1 << 20, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  inflateEnd(&zs);
  return result == Z_STREAM_END ? out : std::string{};
}

TEST(DevServerEncodingTest, TheGamesOfferOnLoopbackGetsPlainReplies) {
  DevServer server{DevServerOptions{}};
  const int port = server.Start(0);
  httplib::Client client("127.0.0.1", port);
  // Keeps httplib from decoding the body, so the test sees the bytes as they were sent.
  client.set_decompress(false);
  const auto login = client.Post("/api/pallowin/auth/google", kGameOffer, R"({"serverAuthCode":"code"})",
                                 "application/json");
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->has_header("Content-Encoding"));
  // With exceptions turned off, a body that is not JSON becomes a discarded value, which fails the
  // object check below and prints the body.
  const json session = json::parse(login->body, nullptr, false);
  ASSERT_TRUE(session.is_object() && session["data"].is_object()) << login->body;
  httplib::Headers headers = kGameOffer;
  headers.emplace("Authorization", "Bearer " + session["data"].value("accessToken", ""));
  const auto user = client.Get("/api/pallowin/game/user", headers);
  ASSERT_TRUE(user);
  EXPECT_GT(user->body.size(), 1024u) << "the download is large enough that only the loopback rule keeps it plain";
  EXPECT_FALSE(user->has_header("Content-Encoding"));
  EXPECT_EQ(json::parse(user->body, nullptr, false)["code"], 20000);
  server.Stop();
}

TEST(DevServerEncodingTest, OnlyLargeRepliesToDistantClientsThatAcceptGzipAreCompressed) {
  // The JSON wrapper adds 11 characters to the 8000, so this text is 8011 bytes long.
  const std::string large = json{{"data", std::string(8000, 'x')}}.dump();
  // The first row meets every condition for gzip. Each later row breaks one of them: no gzip
  // accepted, only 200 bytes, IPv4 loopback, IPv6 loopback.
  struct Case {
    const char* remote;
    bool accepted;
    std::size_t size;
    bool gzip;
  } cases[] = {
      {"10.0.0.7", true, large.size(), true},    {"10.0.0.7", false, large.size(), false},
      {"10.0.0.7", true, 200, false},             {"127.0.0.1", true, large.size(), false},
      {"::1", true, large.size(), false},
  };
  for (const Case& c : cases) {
    httplib::Request req;
    req.method = "GET";
    req.remote_addr = c.remote;
    httplib::Response res;
    res.set_content(large.substr(0, c.size), "application/json");
    // Set from the plain body first, so the length check below fails if compression leaves the old
    // value in place.
    res.set_header("Content-Length", std::to_string(res.body.size()));
    HttpServer::ChooseEncoding(req, res, c.accepted);
    SCOPED_TRACE(std::string(c.remote) + (c.accepted ? " accepting " : " refusing ") + std::to_string(c.size));
    // A missing header reads as an empty string, so "" here means that no encoding was declared.
    EXPECT_EQ(res.get_header_value("Content-Encoding"), c.gzip ? "gzip" : "");
    EXPECT_EQ(res.get_header_value("Content-Length"), std::to_string(res.body.size()));
    EXPECT_TRUE((c.gzip ? Gunzip(res.body) : res.body) == large.substr(0, c.size)) << "the body reads back";
  }
}

}  // namespace
