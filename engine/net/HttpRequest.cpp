#include "engine/net/HttpRequest.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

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

std::atomic<int> g_workers{0};

constexpr const char* kAborted = "Request aborted";
constexpr const char* kTimedOut = "Request timeout";
/// Without a time-out of the request's own the wait for data is unbounded; the network
/// library needs a number, and a day is as good as forever for a game session.
constexpr time_t kUnboundedSeconds = 24 * 60 * 60;
/// How long the end of a Runtime waits for its workers before leaving them to end on their own.
constexpr auto kShutdownGrace = std::chrono::milliseconds(1000);
/// How long a headless frame waits, in real time, for the answer of a request just sent.
constexpr auto kHeadlessAnswerWait = std::chrono::milliseconds(3000);

HttpOutcome Failure(std::string error) {
  HttpOutcome o;
  o.result = HttpResult::ConnectionError;
  o.error = std::move(error);
  return o;
}

std::string ErrorText(httplib::Error e) {
  switch (e) {
    case httplib::Error::Connection: return "Cannot connect to destination host";
    case httplib::Error::ConnectionTimeout: return kTimedOut;
    case httplib::Error::Canceled: return kAborted;
    case httplib::Error::Read: return "Failed to receive data";
    case httplib::Error::Write: return "Failed to send data";
    case httplib::Error::ExceedRedirectCount: return "Redirect limit exceeded";
    case httplib::Error::SSLConnection: return "Unable to complete SSL connection";
    case httplib::Error::SSLLoadingCerts: return "Unable to load SSL certificates";
    case httplib::Error::SSLServerVerification: return "Cert verify failed";
    default: return "Request failed: " + httplib::to_string(e);
  }
}

}  // namespace

/// One request's transfer, shared by the main thread and the worker. The settings are fixed
/// before the worker starts; the rest is guarded by the mutex.
struct HttpTransfer {
  Url url;
  Headers headers;
  int timeout = 0;
  size_t maxBodyBytes = 0;  ///< 0: no limit
  std::optional<SteadyClock::time_point> deadline;

  std::mutex mutex;
  std::condition_variable changed;
  bool settled = false;  ///< an outcome is in (the first one counts: answer, time-out or abort)
  bool taken = false;    ///< the main thread has shown it
  HttpOutcome outcome;
  bool cancelled = false;
  bool finished = true;      ///< no worker running for it
  std::vector<int> sockets;  ///< duplicates of the worker's sockets, so another thread can cut them

  ~HttpTransfer() { CloseSockets(); }

  /// Records the outcome unless one is in already.
  void Settle(HttpOutcome o) {
    std::lock_guard lock(mutex);
    if (settled) return;
    settled = true;
    outcome = std::move(o);
    changed.notify_all();
  }

  /// The outcome, once; nothing while none is in.
  std::optional<HttpOutcome> Take() {
    std::lock_guard lock(mutex);
    if (!settled || taken) return std::nullopt;
    taken = true;
    return std::move(outcome);
  }

  /// Cuts the connection; the worker's calls then fail at once. A connection attempt still
  /// resolving the name or not yet begun is left to end by itself.
  void Cancel() {
    std::lock_guard lock(mutex);
    cancelled = true;
    for (int fd : sockets) ::shutdown(fd, SHUT_RDWR);
  }

  bool isCancelled() {
    std::lock_guard lock(mutex);
    return cancelled;
  }

  bool expired() const { return deadline && SteadyClock::now() >= *deadline; }

  // ---- worker side ----
  void AddSocket(int fd) {
    // A duplicate keeps the socket's number ours until we close it, so a cut never hits a
    // socket the network library has closed and the system has handed to someone else.
    int copy = ::dup(fd);
    std::lock_guard lock(mutex);
    if (copy < 0) return;
    sockets.push_back(copy);
    if (cancelled) ::shutdown(copy, SHUT_RDWR);
  }

  void CloseSockets() {
    std::lock_guard lock(mutex);
    for (int fd : sockets) ::close(fd);
    sockets.clear();
  }

  void MarkFinished() {
    std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
  }

  bool WaitSettled(SteadyClock::time_point until) {
    std::unique_lock lock(mutex);
    return changed.wait_until(lock, until, [this] { return settled; });
  }

  bool WaitFinished(SteadyClock::time_point until) {
    std::unique_lock lock(mutex);
    return changed.wait_until(lock, until, [this] { return finished; });
  }

  bool isFinished() {
    std::lock_guard lock(mutex);
    return finished;
  }
};

namespace {

HttpOutcome Perform(HttpTransfer& t) {
  if (t.isCancelled()) return Failure(kAborted);
  httplib::Client client(t.url.scheme + "://" + t.url.host + ":" + std::to_string(t.url.port));
  if (!client.is_valid()) return Failure("Cannot connect to destination host (no client for " + t.url.scheme + ")");
  client.set_keep_alive(false);
  client.set_follow_location(true);
  client.set_url_encode(false);  // the target goes out as written: query strings stay as they are
  time_t seconds = t.timeout > 0 ? t.timeout : kUnboundedSeconds;
  if (t.timeout > 0) client.set_connection_timeout(seconds);
  client.set_read_timeout(seconds);
  client.set_write_timeout(seconds);
  client.set_socket_options([&t](socket_t fd) { t.AddSocket(fd); });

  httplib::Headers headers(t.headers.begin(), t.headers.end());
  // The body is gathered here, so that one over the cap is never held whole: an announced
  // length over it ends the request before the body, and the reading stops where it passes it.
  std::string body;
  bool overLimit = false;
  int status = 0;
  std::string statusLine;
  Headers received;
  auto keepStatus = [&](const httplib::Response& r) {
    status = r.status;
    statusLine = r.version + " " + std::to_string(r.status);
    if (!r.reason.empty()) statusLine += " " + r.reason;
    received.assign(r.headers.begin(), r.headers.end());
  };
  auto onResponse = [&](const httplib::Response& r) {  // the final response's head, before its body
    keepStatus(r);
    body.clear();
    if (t.maxBodyBytes > 0 && r.has_header("Content-Length")) {
      const std::string length = r.get_header_value("Content-Length");
      errno = 0;
      char* end = nullptr;
      const unsigned long long announced = std::strtoull(length.c_str(), &end, 10);
      if (end != length.c_str() && errno != ERANGE && announced > t.maxBodyBytes) overLimit = true;
    }
    return !overLimit && !t.isCancelled();
  };
  auto onBody = [&](const char* data, size_t length) {
    if (t.maxBodyBytes > 0 && length > t.maxBodyBytes - body.size()) {
      overLimit = true;
      return false;
    }
    body.append(data, length);
    return !t.isCancelled();
  };
  auto res = client.Get(t.url.target(), headers, onResponse, onBody, [&t](uint64_t, uint64_t) { return !t.isCancelled(); });
  t.CloseSockets();
  if (!res && !overLimit) {
    if (t.isCancelled()) return Failure(kAborted);
    if (t.expired()) return Failure(kTimedOut);
    return Failure(ErrorText(res.error()));
  }
  if (res) keepStatus(*res);  // also answers without a body (204), which skip onResponse
  HttpOutcome o;
  o.responseCode = status;
  o.headers = std::move(received);
  if (overLimit) {
    o.bodyOverLimit = true;  // and no body: what was read of it is dropped
  } else {
    o.body = std::move(body);
  }
  if (status >= 400) {
    o.result = HttpResult::ProtocolError;
    o.error = statusLine;
  } else if (overLimit) {
    o.result = HttpResult::DataProcessingError;
    o.error = "Response body larger than " + std::to_string(t.maxBodyBytes) + " bytes";
  } else {
    o.result = HttpResult::Success;
  }
  return o;
}

void RunWorker(const std::shared_ptr<HttpTransfer>& t) {
  // Writing to a connection cut by an abort must fail with EPIPE, not kill the game with
  // SIGPIPE (TLS writes go through plain write()). The signal is sent to the writing thread,
  // so blocking it here is enough.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  try {
    t->Settle(Perform(*t));
  } catch (const std::exception& e) {
    t->Settle(Failure(std::string("Request failed: ") + e.what()));
  } catch (...) {
    t->Settle(Failure("Request failed"));
  }
  t->MarkFinished();
}

}  // namespace

// ---- the requests of one Runtime -----------------------------------------------------------------

/// Owned by its frame hook, so it ends with the Runtime that runs it.
class HttpManager {
 public:
  static HttpManager& Get();
  HttpManager() = default;
  HttpManager(const HttpManager&) = delete;
  HttpManager& operator=(const HttpManager&) = delete;
  ~HttpManager();

  void Add(const std::shared_ptr<HttpRequest>& request, const std::shared_ptr<HttpTransfer>& transfer, bool withWorker);
  /// Start of a frame: time-outs, then every outcome that came in since the last frame.
  void Update();

 private:
  struct Entry {
    std::weak_ptr<HttpRequest> request;
    std::shared_ptr<HttpTransfer> transfer;
    std::thread worker;
    bool shown = false;
    bool waited = false;  ///< a headless frame has already waited for its answer
  };
  std::vector<Entry> _entries;
};

namespace {
using Owned = PerRuntime<HttpManager, RuntimeService::Network>;
}

HttpManager& HttpManager::Get() {
  return Owned::Get([](Runtime& rt, HttpManager& m) {
    rt.AddHook(FramePhase::Input, [&m] { m.Update(); });
  });
}

void HttpManager::Add(const std::shared_ptr<HttpRequest>& request, const std::shared_ptr<HttpTransfer>& transfer,
                      bool withWorker) {
  Entry e{request, transfer, {}, false};
  if (withWorker) {
    transfer->finished = false;  // the worker does not exist yet: no lock needed
    ++g_workers;
    try {
      e.worker = std::thread([transfer] {
        RunWorker(transfer);
        --g_workers;
      });
    } catch (const std::system_error& err) {
      --g_workers;
      transfer->finished = true;
      transfer->Settle(Failure(std::string("Request failed: no worker thread (") + err.what() + ")"));
    }
  }
  _entries.push_back(std::move(e));
}

void HttpManager::Update() {
  // A headless run plays on a simulated clock, many times faster than real time, so an answer
  // would otherwise land at a simulated moment that depends on the machine's load (a scripted tap
  // could come before or after it). There a request's first frame waits for its answer, up to
  // kHeadlessAnswerWait: the same run against the same server sees its answers at the same frame.
  if (Application::isHeadless()) {
    const auto until = SteadyClock::now() + kHeadlessAnswerWait;
    for (auto& e : _entries)
      if (!e.shown && !e.waited && e.worker.joinable()) {
        e.waited = true;
        e.transfer->WaitSettled(until);
      }
  }
  for (auto& e : _entries) {
    if (!e.shown) {
      auto request = e.request.lock();
      if (!request || request->isDone()) {
        // Released by its owners or aborted: nobody is waiting for the answer.
        e.transfer->Cancel();
        e.shown = true;
      } else {
        if (e.transfer->expired()) {
          e.transfer->Settle(Failure(kTimedOut));
          e.transfer->Cancel();
        }
        if (auto outcome = e.transfer->Take()) {
          request->Show(std::move(*outcome));
          e.shown = true;
        }
      }
    }
    if (e.shown && e.transfer->isFinished() && e.worker.joinable()) e.worker.join();
  }
  std::erase_if(_entries, [](const Entry& e) { return e.shown && !e.worker.joinable(); });
}

HttpManager::~HttpManager() {
  for (auto& e : _entries) {
    e.transfer->Settle(Failure(kAborted));
    e.transfer->Cancel();
    if (auto request = e.request.lock(); request && !request->isDone())
      request->Show(Failure(std::string(kAborted) + " (the runtime ended)"));
  }
  auto until = SteadyClock::now() + kShutdownGrace;
  for (auto& e : _entries) {
    if (!e.worker.joinable()) continue;
    if (e.transfer->WaitFinished(until)) e.worker.join();
    else e.worker.detach();  // it holds only its transfer record and ends with its connection attempt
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
  std::optional<Url> url = Url::Parse(_url, &refused);
  if (!url) {
    _transfer->Settle(Failure(std::move(refused)));
    HttpManager::Get().Add(shared_from_this(), _transfer, false);
    return op;
  }
  _transfer->url = std::move(*url);
  _transfer->headers = _requestHeaders;
  _transfer->timeout = _timeout;
  _transfer->maxBodyBytes = _maxBodyBytes;
  if (_timeout > 0) _transfer->deadline = SteadyClock::now() + std::chrono::seconds(_timeout);
  HttpManager::Get().Add(shared_from_this(), _transfer, true);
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

bool HttpRequest::WaitForAnswer(std::chrono::milliseconds wait) {
  if (isDone() || !_transfer) return isDone();
  return _transfer->WaitSettled(SteadyClock::now() + wait);
}

int HttpRequest::runningWorkers() { return g_workers.load(); }

}  // namespace engine::net
