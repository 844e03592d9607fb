/*
 * Turns each WebTransfer into a libcurl easy handle and runs the handles together on one multi
 * handle. Begin configures a handle and files it in entries_; Poll lets curl move data, then takes
 * out what has finished and passes it to Finish, which builds the response and completes the
 * transfer. Body bytes gather in Entry::received on the way. An entry in entries_ has its handle
 * attached to multi_, so Cancel, Poll and the destructor detach the handle before the entry is
 * destroyed.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace engine {
namespace {

// curl's global set-up has to come before other curl use; the once flag lets every constructor ask
// for it while it runs a single time per process.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl may call this many times per reply, with a chunk that is not NUL-terminated. Returning a
// number other than size * count would make curl abort the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// Gives "" for a status not listed, which Finish tests so that the error text gets no trailing
// space.
const char* ReasonPhrase(long status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

// Maps curl's code to a fixed phrase, or curl's own text for the rest, and adds the handle's error
// buffer in brackets when curl wrote something there.
std::string ConnectionErrorText(CURLcode code, const char* detail) {
  std::string text;
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: text = "Request timeout"; break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: text = "Cannot resolve destination host"; break;
    case CURLE_COULDNT_CONNECT: text = "Cannot connect to destination host"; break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: text = "Unable to complete SSL connection"; break;
    case CURLE_UNSUPPORTED_PROTOCOL: text = "Unsupported protocol"; break;
    case CURLE_TOO_MANY_REDIRECTS: text = "Redirect limit exceeded"; break;
    default: text = curl_easy_strerror(code); break;
  }
  if (detail != nullptr && detail[0] != '\0') text += std::string(" (") + detail + ")";
  return text;
}

}  // namespace

// curl keeps raw pointers to received, errorBuffer and the header list, so an Entry must stay at
// one address while its handle lives. That is why entries_ holds unique_ptrs: the vector can grow
// without moving an Entry.
struct CurlTransport::Entry {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::shared_ptr<WebTransfer> transfer;
  std::string received;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The handle goes first because it still refers to the header list.
  ~Entry() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

CurlTransport::CurlTransport() : CurlTransport(Options{}) {}

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {
  GlobalInit();
  multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  // Order matters: detach the handles, free them with their entries, and clean up the multi handle
  // last. Transfers still in flight are dropped without being completed.
  for (auto& entry : entries_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), entry->easy);
  entries_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Begin(std::shared_ptr<WebTransfer> transfer) {
  auto entry = std::make_unique<Entry>();
  entry->transfer = std::move(transfer);
  const WebRequest& request = entry->transfer->request;
  CURL* easy = curl_easy_init();
  entry->easy = easy;
  // The entry is not in entries_ yet, so returning here frees whatever was created.
  if (easy == nullptr || multi_ == nullptr) {
    entry->transfer->Complete(WebResponse::ConnectionFailure("Could not start the transfer"));
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
  // Keeps curl from using signals for its time-outs, which matters in a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 demands that the certificate names the host being contacted; verifying the peer alone checks
  // only the chain.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
  // With a time-out of 0 the option stays unset, and curl's default is no limit.
  if (request.timeout() > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeout()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &entry->received);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, entry->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode

  const std::string& method = request.method();
  // Methods other than GET and HEAD take the upload path, even with an empty body.
  const bool hasBody = method != "GET" && method != "HEAD";
  if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Replaces just the method word: a PUT is sent through curl's POST machinery with "PUT" on the
    // request line.
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  if (hasBody) {
    // The request (and so its body) lives in the transfer until the entry goes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body().size()));
    // curl stores this pointer without copying the bytes. The size set before it lets a body
    // containing zero bytes go out whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body().data());
  }

  bool hasContentType = false;
  for (const auto& [name, value] : request.headers()) {
    // curl reads "Name:" as an order to remove a header, so an empty value needs the "Name;" form:
    // X-Flag with "" becomes "X-Flag;" and is sent as an empty header.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    entry->headers = curl_slist_append(entry->headers, line.c_str());
    if (curl_strequal(name.c_str(), "Content-Type")) hasContentType = true;
  }
  // No 100-continue round trip, and no form content type that the caller did not ask for.
  entry->headers = curl_slist_append(entry->headers, "Expect:");
  // In POST mode curl adds a form content type by itself; the bare name with a colon suppresses
  // it.
  if (hasBody && !hasContentType) entry->headers = curl_slist_append(entry->headers, "Content-Type:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, entry->headers);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, entry.get());

  // On failure the handle was never attached, so the entry can simply be destroyed on return.
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    entry->transfer->Complete(WebResponse::ConnectionFailure("Could not start the transfer"));
    return;
  }
  entries_.push_back(std::move(entry));
}

// Finds the transfer by address and drops it without calling Complete. A transfer that is already
// finished or unknown is ignored.
void CurlTransport::Cancel(const WebTransfer& transfer) {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const auto& entry) { return entry->transfer.get() == &transfer; });
  if (it == entries_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
  entries_.erase(it);
}

void CurlTransport::Finish(Entry& entry, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  WebResponse response;
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(entry.easy, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error status still arrives as CURLE_OK. For 404, Reply sets "HTTP/1.1 404" and the
    // phrase below makes it "HTTP/1.1 404 Not Found".
    response = WebResponse::Reply(status, std::move(entry.received));
    if (status >= 400) {
      const char* reason = ReasonPhrase(status);
      if (reason[0] != '\0') response.error += std::string(" ") + reason;
    }
  } else {
    response = WebResponse::ConnectionFailure(ConnectionErrorText(code, entry.errorBuffer));
    long status = 0;
    curl_easy_getinfo(entry.easy, CURLINFO_RESPONSE_CODE, &status);
    // The status can be non-zero here, for instance when the connection broke after the headers
    // came; it is 0 when no response was received.
    response.responseCode = status;
  }
  entry.transfer->Complete(std::move(response));
}

void CurlTransport::Poll() {
  if (entries_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  // With a wait of 0 the frame is never held up. Otherwise one bounded wait is followed by a
  // second perform, so that data which arrived meanwhile is handled in this same call.
  if (options_.pollWaitMs > 0 && running > 0) {
    curl_multi_poll(multi, nullptr, 0, options_.pollWaitMs, nullptr);
    curl_multi_perform(multi, &running);
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The handle and result are copied out first because removing the handle invalidates the
    // message.
    CURL* easy = message->easy_handle;
    const int result = message->data.result;
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const auto& entry) { return entry->easy == easy; });
    curl_multi_remove_handle(multi, easy);
    if (it == entries_.end()) continue;
    // Ownership moves to this local, so the entry has left the list before Finish runs, and its
    // handle is freed at the end of the iteration, after it was detached.
    std::unique_ptr<Entry> entry = std::move(*it);
    entries_.erase(it);
    Finish(*entry, result);
  }
}

std::size_t CurlTransport::inFlight() const { return entries_.size(); }

}  // namespace engine
