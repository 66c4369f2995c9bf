// HttpRequest: an asynchronous HTTP GET whose outcome shows on the main thread, in a later frame.
//
//   Routine Fetch() {
//     auto request = net::HttpRequest::Get("http://example.com/iploc/");
//     auto op = request->SendWebRequest();   // named: see the note on temporaries in Routine.h
//     co_await WaitForAsync{op};
//     if (request->result() == net::HttpResult::Success) Use(request->text());
//     else Debug::LogWarning("request failed: " + request->error());
//   }
//
// Lifecycle. Configure the request (timeout, headers), then SendWebRequest once. The transfer
// runs on a worker thread of its own; the main thread sees nothing of it until the next frame
// after the answer arrived: at that frame's start the module's FramePhase::Input hook (added to
// the Runtime with the first request) copies the whole outcome into the request in one step.
// So a reader sees InProgress or a finished request, never a half-filled one; starts, fixed
// steps, Update, routines and the later hooks of that frame all read the finished request, and
// a routine awaiting it resumes in that frame's routine pass. A refused address completes the
// same way, at the next frame's start.
//
// Outcomes (result, responseCode, error):
//   Success          a response with a status below 400; the code; error empty
//   ProtocolError    a response with a status of 400 or more; the code; "HTTP/1.1 404 Not Found".
//                    The body and the response headers are kept, as for a success.
//   ConnectionError  no response: "Cannot connect to destination host", "Request timeout",
//                    "Request aborted", "Malformed URL: ...", "Unsupported protocol: ..."; code 0
//   DataProcessingError  a body longer than maxBodyBytes: the reading stopped at the limit (or
//                    before the body, when its announced length was over it); the code and the
//                    headers are kept, the body is not; "Response body larger than N bytes";
//                    bodyOverLimit() is true. An error status with such a body stays a
//                    ProtocolError, without the body.
// Redirects are followed.
//
// Time. The time-out and the transfer run on real time (a steady clock), also in a headless run
// whose frames follow the simulated clock: that run ticks its frames at its own pace, and a
// request completes in whichever frame starts after the answer arrived. In a headless run
// (Application::isHeadless) the first frame after sending waits up to 3 s of real time for the
// answer, so a fast simulated clock does not race the network. timeout 0 (the default)
// means no time-out of the request's own: the connection attempt is bounded by the network
// library's 300 s, the wait for data is not bounded.
//
// Ending early. Abort() finishes the request at once (ConnectionError "Request aborted") and
// closes its connection; whatever the worker still receives is dropped. A request released by
// all its owners (the awaiting routine's object destroyed, say) aborts itself. When the Runtime
// ends, its unfinished requests are aborted the same way and their workers are joined; a worker
// still stuck in a name lookup or connection attempt after a short grace is detached and ends on
// its own, touching nothing but its own transfer record.
//
// Main thread only, apart from the worker each request runs internally.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// The received body.
class DownloadHandler {
 public:
  bool isDone() const { return _done; }
  /// The body as received (bytes, not re-encoded).
  const std::string& text() const { return _text; }
  size_t size() const { return _text.size(); }

 private:
  friend class HttpRequest;
  std::string _text;
  bool _done = false;
};

class HttpRequest;

/// What SendWebRequest returns: done once the request's outcome is visible.
class HttpAsyncOperation : public IAsyncOperation {
 public:
  explicit HttpAsyncOperation(std::shared_ptr<HttpRequest> request) : _request(std::move(request)) {}
  bool isDone() const override;
  const std::shared_ptr<HttpRequest>& webRequest() const { return _request; }

 private:
  std::shared_ptr<HttpRequest> _request;
};

struct HttpTransfer;
struct HttpOutcome;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  ENGINE_CLASS_NAME("Engine.HttpRequest")
  /// A GET of `url`. The address is checked when the request is sent.
  static std::shared_ptr<HttpRequest> Get(std::string url);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return _url; }

  // ---- settings, before SendWebRequest (later changes are refused with an error log) ----
  /// Seconds of real time the whole request may take; 0 = no time-out of its own.
  int timeout() const { return _timeout; }
  void set_timeout(int seconds);
  /// Chunked upload of the request body. A GET has no body, so nothing is ever sent chunked and
  /// no Transfer-Encoding header is added; the flag is kept for callers that set it. Chunked
  /// responses are read either way.
  bool chunkedTransfer() const { return _chunkedTransfer; }
  void set_chunkedTransfer(bool on);
  /// Longest response body kept, in bytes; 0 (the default) = no limit. A longer body is not
  /// read past the limit (nor at all when its announced length is over it): the request then
  /// fails, without the body, and bodyOverLimit() says why.
  size_t maxBodyBytes() const { return _maxBodyBytes; }
  void set_maxBodyBytes(size_t bytes);
  /// Adds or replaces a request header. Names and values with line breaks are refused.
  void SetRequestHeader(const std::string& name, const std::string& value);
  /// The header set under `name` (case-insensitive), or empty.
  std::string GetRequestHeader(std::string_view name) const;

  /// Starts the transfer. Call once; a second call logs an error and starts nothing.
  std::shared_ptr<HttpAsyncOperation> SendWebRequest();
  /// Ends an unfinished request now (ConnectionError "Request aborted"). Harmless when done.
  void Abort();

  // ---- outcome ----
  bool isDone() const { return _result != HttpResult::InProgress; }
  HttpResult result() const { return _result; }
  /// The HTTP status, 0 without a response.
  long responseCode() const { return _responseCode; }
  /// Empty on success.
  const std::string& error() const { return _error; }
  /// The response body; empty without a response.
  const std::string& text() const { return _download._text; }
  const DownloadHandler& downloadHandler() const { return _download; }
  /// A response header (case-insensitive), or empty.
  std::string GetResponseHeader(std::string_view name) const;
  /// True when the body was longer than maxBodyBytes (and so dropped).
  bool bodyOverLimit() const { return _bodyOverLimit; }

  /// Blocks the calling thread until the worker has the outcome or `wait` has passed; true when
  /// it has (or the request is done). The outcome still shows only at the next frame's start.
  /// For tools and tests that must not spin frames while the network works.
  bool WaitForAnswer(std::chrono::milliseconds wait);

  /// Worker threads still running, over all requests (diagnostics).
  static int runningWorkers();

 private:
  explicit HttpRequest(std::string url) : _url(std::move(url)) {}
  bool CheckUnsent(const char* operation) const;
  /// Makes the outcome visible, all at once.
  void Show(HttpOutcome&& outcome);
  friend class HttpManager;

  std::string _url;
  int _timeout = 0;
  bool _chunkedTransfer = false;
  size_t _maxBodyBytes = 0;
  std::vector<std::pair<std::string, std::string>> _requestHeaders;
  bool _sent = false;
  std::shared_ptr<HttpTransfer> _transfer;
  HttpResult _result = HttpResult::InProgress;
  long _responseCode = 0;
  std::string _error;
  DownloadHandler _download;
  bool _bodyOverLimit = false;
  std::vector<std::pair<std::string, std::string>> _responseHeaders;
};

}  // namespace engine::net
