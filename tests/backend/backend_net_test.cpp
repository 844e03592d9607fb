/*
 * Checks the URL helpers and WebRequest, and then the FakeTransport that the fixtures of the
 * handler and endpoint tests are built on. The first tests are plain function calls. Those on the
 * fixture start a task, run a known number of frames or length of time, and check exactly when it
 * completes and with which result. Changing the frame counts or hold rules here also changes the
 * timing that those other tests count on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/FakeTransport.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/testing/Harness.h"

using engine::FakeTransport;
using engine::Url;
using engine::WebRequest;
using engine::WebRequestResult;
using engine::WebResponse;

// Both encoders escape reserved characters and work byte by byte, so the two-byte character C3 A9
// becomes %C3%A9. They differ in three places: Escape turns a space into %20, keeps the tilde and
// escapes the asterisk, while FormEncode turns a space into a plus, escapes the tilde and keeps
// the asterisk. A literal plus becomes %2B in both, so it cannot be read back as a space.
TEST(BackendNetUrl, EncodingTable) {
  struct Case {
    const char* text;
    const char* escaped;
    const char* form;
  };
  const Case cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~", "abcXYZ019-._%7E"},
      {"a b", "a%20b", "a+b"},
      {"a&b=c", "a%26b%3Dc", "a%26b%3Dc"},
      {"x/../y?z#", "x%2F..%2Fy%3Fz%23", "x%2F..%2Fy%3Fz%23"},
      {"\xC3\xA9", "%C3%A9", "%C3%A9"},
      {"*+%", "%2A%2B%25", "*%2B%25"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Url::Escape(c.text), c.escaped) << c.text;
    EXPECT_EQ(Url::FormEncode(c.text), c.form) << c.text;
  }
  // Names and values are encoded before they are joined, so the ampersand inside "a b&c" does not
  // start a new field.
  EXPECT_EQ(Url::EncodeForm({{"type", "1"}, {"name", "a b&c"}}), "type=1&name=a+b%26c");
}

TEST(BackendNetUrl, Origins) {
  // An origin is scheme, lower-case host and port. The default port is filled in, so a URL that
  // names 443 and one that leaves it out can compare equal.
  EXPECT_EQ(Url::Origin("https://Game.Example.com/api/x?y=1"), "https://game.example.com:443");
  EXPECT_EQ(Url::Origin("http://127.0.0.1:8080/"), "http://127.0.0.1:8080");
  // The part before the at sign is not the host and is dropped.
  EXPECT_EQ(Url::Origin("http://user@host/path"), "http://host:80");
  EXPECT_TRUE(Url::SameOrigin("http://127.0.0.1:8080/api/a", "http://127.0.0.1:8080/"));
  EXPECT_FALSE(Url::SameOrigin("http://127.0.0.1:8081/api/a", "http://127.0.0.1:8080/"));
  EXPECT_FALSE(Url::SameOrigin("https://collector.example/api", "https://game.example/"));
  // Text that does not parse has no origin, so it does not match even itself.
  EXPECT_FALSE(Url::SameOrigin("not a url", "not a url"));
}

TEST(BackendNetRequest, HeadersReplaceIgnoringCaseAndRefuseLineBreaks) {
  WebRequest request = WebRequest::Get("http://h/");
  request.SetRequestHeader("Authorization", "Bearer a");
  request.SetRequestHeader("authorization", "Bearer b");
  ASSERT_EQ(request.headers().size(), 1u);
  EXPECT_EQ(request.GetRequestHeader("AUTHORIZATION"), "Bearer b");
  // A carriage return and line feed would end this header and begin another, so such a value is
  // refused with an exception.
  EXPECT_THROW(request.SetRequestHeader("X", "a\r\nInjected: 1"), std::invalid_argument);
  EXPECT_THROW(request.SetRequestHeader("Bad Name", "v"), std::invalid_argument);
}

// Fields keep the order given, with z before a, and are not sorted.
TEST(BackendNetRequest, FormPostEncodesFieldsInOrder) {
  const WebRequest request = WebRequest::PostForm("http://h/", {{"z", "1 2"}, {"a", "&"}});
  EXPECT_EQ(request.body(), "z=1+2&a=%26");
  EXPECT_EQ(request.GetRequestHeader("content-type"), "application/x-www-form-urlencoded");
}

class BackendNetFake : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  std::shared_ptr<FakeTransport> fake = FakeTransport::Install();
};

// A reply never completes inside Start, even with no hold. The fast one arrives on the first
// frame; the slow one, held for 3, is still pending after frame 3 and completes on frame 4.
TEST_F(BackendNetFake, ReplyCompletesOnALaterFrameAndHoldCountsFrames) {
  fake->Respond("/slow", 200, "late", 3);
  fake->Respond("/fast", 404, R"({"code":404})");
  auto slow = WebRequest::Get("http://h/slow").Send();
  auto fast = WebRequest::Get("http://h/fast").Send();
  slow.Start();
  fast.Start();
  EXPECT_FALSE(fast.IsCompleted());
  h.RunFrames(1);
  ASSERT_TRUE(fast.IsCompleted());
  const WebResponse notFound = fast.Result();
  // An HTTP error status still delivers the body in text, next to a filled error, so callers can
  // read what the server said.
  EXPECT_EQ(notFound.result, WebRequestResult::ProtocolError);
  EXPECT_EQ(notFound.responseCode, 404);
  EXPECT_EQ(notFound.text, R"({"code":404})");
  EXPECT_FALSE(notFound.error.empty());
  h.RunFrames(2);
  EXPECT_FALSE(slow.IsCompleted());
  h.RunFrames(1);  // held three frames past the first
  ASSERT_TRUE(slow.IsCompleted());
  EXPECT_TRUE(slow.Result().succeeded());
  EXPECT_EQ(fake->requests().size(), 2u);
}

TEST_F(BackendNetFake, TimeOutEndsAHeldReplyAsAConnectionError) {
  fake->Respond("/never", 200, "x", FakeTransport::kHoldForever);
  WebRequest request = WebRequest::Get("http://h/never");
  request.SetTimeout(30);
  auto task = request.Send();
  task.Start();
  // Just short of the 30 second limit, so the task must still be waiting. One more second takes
  // the total to 30.5 and ends it.
  h.RunFor(29.5);
  EXPECT_FALSE(task.IsCompleted());
  h.RunFor(1.0);
  ASSERT_TRUE(task.IsCompleted());
  const WebResponse response = task.Result();
  EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
  EXPECT_EQ(response.error, "Request timeout");
  // The scripted "x" was never delivered, so no text may leak into a timed-out response.
  EXPECT_TRUE(response.text.empty());
}

// A request with no scripted reply completes with an error, so a test that forgot to queue one
// fails instead of hanging. It is still recorded, and is the one request counted below.
TEST_F(BackendNetFake, UnscriptedAndNonHttpRequestsFailReadably) {
  auto unscripted = WebRequest::Get("http://h/none").Send();
  auto file = WebRequest::Get("file:///etc/passwd").Send();
  unscripted.Start();
  file.Start();
  h.RunFrames(1);
  ASSERT_TRUE(unscripted.IsCompleted() && file.IsCompleted());
  EXPECT_EQ(unscripted.Result().result, WebRequestResult::ConnectionError);
  EXPECT_FALSE(unscripted.Result().error.empty());
  EXPECT_EQ(file.Result().result, WebRequestResult::ConnectionError);
  EXPECT_EQ(fake->requests().size(), 1u) << "a non-http URL never reaches the transport";
}

TEST_F(BackendNetFake, DestroyingTheTaskCancelsTheTransfer) {
  fake->Respond("/held", 200, "x", FakeTransport::kHoldForever);
  {
    auto task = WebRequest::Get("http://h/held").Send();
    task.Start();
    h.RunFrames(1);
    // Shows that the transfer had begun, so the zero below is the result of destroying the task.
    EXPECT_EQ(fake->inFlight(), 1u);
  }
  EXPECT_EQ(fake->inFlight(), 0u);
  // Releasing after the task is gone must be harmless: the cancelled transfer must not try to
  // complete a task that no longer exists.
  fake->ReleaseHeld();
  h.RunFrames(2);
}
