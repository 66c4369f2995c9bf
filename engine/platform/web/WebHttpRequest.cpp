// engine/net's HttpRequest in the browser build: the same interface and outcomes (see
// engine/net/HttpRequest.h) on Emscripten's fetch (an XMLHttpRequest of the page) instead of a
// worker thread with cpp-httplib. The browser answers on the page's main thread between frames;
// like the desktop, the answer is kept in the request's transfer record and shows at the next
// frame's start (the Network service's FramePhase::Input hook), all at once.
//
// What the browser decides: redirects are followed by it; a cross-origin address answers only
// when its server allows this page (CORS), else the request fails as "Cannot connect to
// destination host"; the HTTP version of an answer is not known to a page, so a protocol error
// reads "HTTP/1.1 <code> <reason>"; a body over maxBodyBytes has been read whole by the browser
// before it is dropped (the outcome is the desktop's). WaitForAnswer cannot block the page's only thread: it
// returns whether the answer is already in.
#include "engine/net/HttpRequest.h"

#include "engine/core/Debug.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>

namespace engine::net {

using Headers = std::vector<std::pair<std::string, std::string>>;
using SteadyClock = std::chrono::steady_clock;

struct HttpOutcome {
  HttpResult result = HttpResult::InProgress;
  long responseCode = 0;
  std::string error;
  std::string body;
  Headers headers;
  bool bodyOverLimit = false;
};

namespace {

constexpr const char* kAborted = "Request aborted";
constexpr const char* kTimedOut = "Request timeout";
int g_inFlight = 0;

HttpOutcome Failure(std::string error) {
  HttpOutcome o;
  o.result = HttpResult::ConnectionError;
  o.error = std::move(error);
  return o;
}

Headers ParseHeaders(const std::string& block) {
  Headers out;
  size_t start = 0;
  while (start < block.size()) {
    size_t end = block.find("\r\n", start);
    if (end == std::string::npos) end = block.size();
    std::string line = block.substr(start, end - start);
    start = end + 2;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    size_t v = line.find_first_not_of(' ', colon + 1);
    out.emplace_back(line.substr(0, colon), v == std::string::npos ? std::string() : line.substr(v));
  }
  return out;
}

}  // namespace

struct HttpTransfer {
  std::optional<SteadyClock::time_point> deadline;
  size_t maxBodyBytes = 0;              ///< 0: no limit
  emscripten_fetch_t* fetch = nullptr;  ///< while the browser works on it
  std::optional<HttpOutcome> outcome;   ///< the first outcome counts: answer, time-out or abort
  bool taken = false;

  void Settle(HttpOutcome o) {
    if (!outcome) outcome = std::move(o);
  }
  std::optional<HttpOutcome> Take() {
    if (!outcome || taken) return std::nullopt;
    taken = true;
    return std::move(outcome);
  }
  /// Stops the browser's transfer; its callbacks no longer come.
  void Cancel() {
    if (!fetch) return;
    emscripten_fetch_t* f = fetch;
    fetch = nullptr;
    f->userData = nullptr;
    emscripten_fetch_close(f);
    --g_inFlight;
  }
  bool expired() const { return deadline && SteadyClock::now() >= *deadline; }
  ~HttpTransfer() { Cancel(); }
};

namespace {

HttpTransfer* TransferOf(emscripten_fetch_t* f) { return static_cast<HttpTransfer*>(f->userData); }

void Finish(emscripten_fetch_t* f, HttpOutcome o) {
  HttpTransfer* t = TransferOf(f);
  if (t) {
    t->Settle(std::move(o));
    t->fetch = nullptr;
    --g_inFlight;
  }
  emscripten_fetch_close(f);
}

HttpOutcome Answer(emscripten_fetch_t* f) {
  HttpOutcome o;
  o.responseCode = f->status;
  const HttpTransfer* t = TransferOf(f);
  const size_t limit = t ? t->maxBodyBytes : 0;
  // The browser has read the whole body by now (it cannot be stopped part way from here); one
  // over the cap is dropped all the same, as on the desktop.
  if (limit > 0 && f->numBytes > limit) o.bodyOverLimit = true;
  else if (f->data && f->numBytes > 0) o.body.assign(f->data, static_cast<size_t>(f->numBytes));
  if (size_t n = emscripten_fetch_get_response_headers_length(f); n > 0) {
    std::string block(n + 1, '\0');
    emscripten_fetch_get_response_headers(f, block.data(), block.size());
    block.resize(std::strlen(block.c_str()));
    o.headers = ParseHeaders(block);
  }
  if (f->status >= 400) {
    o.result = HttpResult::ProtocolError;
    o.error = "HTTP/1.1 " + std::to_string(f->status);
    if (f->statusText[0]) o.error += std::string(" ") + f->statusText;
  } else if (o.bodyOverLimit) {
    o.result = HttpResult::DataProcessingError;
    o.error = "Response body larger than " + std::to_string(limit) + " bytes";
  } else {
    o.result = HttpResult::Success;
  }
  return o;
}

void OnSuccess(emscripten_fetch_t* f) { Finish(f, Answer(f)); }

void OnError(emscripten_fetch_t* f) {
  // An answer with an error status comes here too; no answer at all has status 0.
  if (f->status != 0) Finish(f, Answer(f));
  else {
    HttpTransfer* t = TransferOf(f);
    Finish(f, Failure(t && t->expired() ? kTimedOut : "Cannot connect to destination host"));
  }
}

}  // namespace

class HttpManager {
 public:
  static HttpManager& Get();
  HttpManager() = default;
  HttpManager(const HttpManager&) = delete;
  HttpManager& operator=(const HttpManager&) = delete;
  ~HttpManager();

  void Add(const std::shared_ptr<HttpRequest>& request, const std::shared_ptr<HttpTransfer>& transfer) {
    _entries.push_back({request, transfer});
  }
  void Update();

 private:
  struct Entry {
    std::weak_ptr<HttpRequest> request;
    std::shared_ptr<HttpTransfer> transfer;
  };
  std::vector<Entry> _entries;
};

namespace {
using Owned = PerRuntime<HttpManager, RuntimeService::Network>;
}

HttpManager& HttpManager::Get() {
  return Owned::Get([](Runtime& rt, HttpManager& m) { rt.AddHook(FramePhase::Input, [&m] { m.Update(); }); });
}

void HttpManager::Update() {
  std::erase_if(_entries, [](Entry& e) {
    auto request = e.request.lock();
    if (!request || request->isDone()) {
      e.transfer->Cancel();
      return true;
    }
    if (e.transfer->expired()) {
      e.transfer->Settle(Failure(kTimedOut));
      e.transfer->Cancel();
    }
    if (auto outcome = e.transfer->Take()) {
      request->Show(std::move(*outcome));
      return true;
    }
    return false;
  });
}

HttpManager::~HttpManager() {
  for (auto& e : _entries) {
    e.transfer->Cancel();
    if (auto request = e.request.lock(); request && !request->isDone())
      request->Show(Failure(std::string(kAborted) + " (the runtime ended)"));
  }
}

// ---- HttpRequest ---------------------------------------------------------------------------------

HttpRequest::~HttpRequest() {
  if (_transfer && !isDone()) _transfer->Cancel();
}

std::shared_ptr<HttpAsyncOperation> HttpRequest::SendWebRequest() {
  auto op = std::make_shared<HttpAsyncOperation>(shared_from_this());
  if (!CheckUnsent("SendWebRequest") || isDone()) return op;  // sent before, or aborted unsent
  _sent = true;
  if (!Runtime::Exists()) {
    Debug::LogError(engine::LogPrefix(HttpRequest::kShortName, "SendWebRequest") + "no Runtime to complete the request on (" + _url + ")");
    Show(Failure("Request failed: no Runtime"));
    return op;
  }
  _transfer = std::make_shared<HttpTransfer>();
  std::string refused;
  if (!Url::Parse(_url, &refused)) {
    _transfer->Settle(Failure(std::move(refused)));
    HttpManager::Get().Add(shared_from_this(), _transfer);
    return op;
  }
  if (_timeout > 0) _transfer->deadline = SteadyClock::now() + std::chrono::seconds(_timeout);
  _transfer->maxBodyBytes = _maxBodyBytes;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = _timeout > 0 ? static_cast<unsigned long>(_timeout) * 1000ul : 0ul;
  attr.onsuccess = OnSuccess;
  attr.onerror = OnError;
  attr.userData = _transfer.get();
  // Copied by the browser side when the request opens.
  std::vector<const char*> headers;
  for (const auto& [name, value] : _requestHeaders) {
    headers.push_back(name.c_str());
    headers.push_back(value.c_str());
  }
  headers.push_back(nullptr);
  attr.requestHeaders = headers.data();
  ++g_inFlight;
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, _url.c_str());
  // A request the browser refuses at once has already settled (and its fetch is closed).
  if (!_transfer->outcome) _transfer->fetch = fetch;
  HttpManager::Get().Add(shared_from_this(), _transfer);
  return op;
}

void HttpRequest::Abort() {
  if (isDone()) return;
  if (_transfer) {
    _transfer->Settle(Failure(kAborted));
    _transfer->Cancel();
  }
  Show(Failure(kAborted));
}

void HttpRequest::Show(HttpOutcome&& outcome) {
  _responseCode = outcome.responseCode;
  _error = std::move(outcome.error);
  _download._text = std::move(outcome.body);
  _bodyOverLimit = outcome.bodyOverLimit;
  _download._done = outcome.result == HttpResult::Success || outcome.result == HttpResult::ProtocolError;
  _responseHeaders = std::move(outcome.headers);
  _result = outcome.result;
}

bool HttpRequest::WaitForAnswer(std::chrono::milliseconds) {
  if (isDone() || !_transfer) return isDone();
  return _transfer->outcome.has_value();
}

int HttpRequest::runningWorkers() { return g_inFlight; }

}  // namespace engine::net
