// Web requests against a server of the test's own on 127.0.0.1: when the outcome shows, what each
// kind of failure looks like, and what ends a request early.
#include "engine/core/TestProbe.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;
using net::HttpRequest;
using net::HttpResult;

namespace {

/// A server on a free port of 127.0.0.1. "/hold" answers only once the gate opens (or the
/// server goes), so a request to it stays in flight as long as a test needs.
class LocalServer {
 public:
  LocalServer() {
    _server.Get("/iploc/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"law":"GDPR"})", "application/json");
    });
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    _server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/iploc/"); });
    _server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.target + "|" + req.get_header_value("X-Probe"), "text/plain");
    });
    // 32 KiB of the body in chunks of 1 KiB, then nothing more until the gate opens.
    _server.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](size_t offset, httplib::DataSink& sink) {
        if (offset >= 32 * 1024) {
          std::unique_lock lock(_mutex);
          _gate.wait_for(lock, 30s, [this] { return _open; });
          sink.done();
          return true;
        }
        const std::string chunk(1024, 'x');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    _server.Get("/large", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4 << 20, 'x'), "application/json");
    });
    _server.Get("/large-error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content(std::string(4 << 20, 'x'), "text/plain");
    });
    _server.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(_mutex);
      _gate.wait_for(lock, 10s, [this] { return _open; });
      res.set_content("late", "text/plain");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() does nothing to a server that is not running yet, which would leave the thread in
    // accept() for good: wait until it listens.
    while (!_server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LocalServer() {
    Open();
    _server.stop();
    _thread.join();
  }
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(_port) + target; }
  // The flag changes under the mutex, so a handler cannot check it, miss the notification and then
  // sleep on. The gate stays open for good, and a second call, such as the destructor's after a
  // test opened it, changes nothing.
  void Open() {
    std::lock_guard lock(_mutex);
    _open = true;
    _gate.notify_all();
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _gate;
  // Declared after _thread, yet ready before it runs: the thread starts in the constructor's body,
  // when all members are initialised.
  bool _open = false;
};

/// A port of 127.0.0.1 that nothing listens on.
int ClosedPort() {
  // The zeroed address asks for port 0, so the kernel picks a free port and getsockname reads back
  // which one. The socket is closed without ever listening, so a connection to that port is
  // refused rather than left waiting.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

/// Ticks frames, pausing briefly between them so the workers get on, until `done` holds.
/// False when it still does not after a generous while (a hung request).
bool TickUntil(Runtime& rt, const std::function<bool()>& done) {
  // The limit is on the real clock, because the workers and the server run in real time however
  // fast the frames are ticked.
  auto giveUp = std::chrono::steady_clock::now() + 10s;
  // Checked before the first Tick, so a condition that already holds costs no frame and leaves the
  // frame count as it was.
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    rt.Tick();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Sends a GET and ticks until it is done. A hung request is recorded as a failure with its
// address, but is still returned, so the caller's own checks run on it.
std::shared_ptr<HttpRequest> Fetch(Runtime& rt, const std::string& url) {
  auto request = HttpRequest::Get(url);
  request->SendWebRequest();
  EXPECT_TRUE(TickUntil(rt, [&] { return request->isDone(); })) << url;
  return request;
}

// A request can be done while its worker is still letting go of the connection, so the count needs
// a wait of its own. It is static and covers the requests of the whole process, not one request.
bool WorkersEnded(Runtime& rt) {
  return TickUntil(rt, [] { return HttpRequest::runningWorkers() == 0; });
}

/// What the awaiting routine saw when it resumed.
struct Seen {
  // Frames count from 0, so -1 can only mean that the routine has not resumed.
  int64_t frame = -1;
  HttpResult result = HttpResult::InProgress;
  std::string law;
};

// The request is taken by value: the coroutine's frame holds a reference for as long as the
// routine exists, which can keep the request alive with no other owner. `seen` is a plain pointer
// and has to be valid whenever the routine may resume.
Routine AskLaw(std::shared_ptr<HttpRequest> request, Seen* seen) {
  auto op = request->SendWebRequest();
  co_await WaitForAsync{op};
  seen->frame = Time::frameCount();
  seen->result = request->result();
  // With exceptions switched off, a body that is not JSON gives a discarded value instead of
  // throwing. "late" from "/hold" is such a body: is_object() is false and law stays empty, while
  // {"law":"GDPR"} gives "GDPR".
  auto json = nlohmann::json::parse(request->text(), nullptr, false);
  if (json.is_object()) seen->law = json.value("law", "");
}

// Some live component to run a routine on. The object is made in the current Runtime, so one has
// to exist before the call.
Component* Owner() { return GameObject::Create("Owner")->AddComponent<coretest::Marker>(); }

/// A request to "/hold", in flight until the server's gate opens.
class HttpRequestInFlight : public ::testing::Test {
 protected:
  /// Starts the routine that awaits the request, on a new object; returns its component.
  Component* Await() {
    Component* owner = Owner();
    owner->StartRoutine(AskLaw(request, &seen));
    return owner;
  }

  // The member order counts. `request` builds its address from `server`, which must therefore come
  // first; and since members are destroyed in reverse, the Runtime ends its requests while the
  // server is still there.
  LocalServer server;
  Runtime rt;
  std::shared_ptr<HttpRequest> request = HttpRequest::Get(server.url("/hold"));
  Seen seen;
};

}  // namespace

// The answer arrives in the middle of frame 2: nothing of it shows in that frame; frame 3 sees
// the whole of it from its start, and the awaiting routine resumes in frame 3.
TEST_F(HttpRequestInFlight, TheAnswerShowsInTheFrameAfterItArrives) {
  Await();
  std::vector<std::string> frames;  // "<frame>:<done when Update begins>/<done when it ends>"
  auto* watcher = GameObject::Create("Watcher")->AddComponent<coretest::Probe>();
  watcher->onUpdate = [&](coretest::Probe&) {
    bool atUpdate = request->isDone();
    // Opening the gate and blocking until the answer is in puts the arrival inside this Update for
    // certain, not merely near it. The second isDone() below then shows that frame 2 still hides
    // it.
    if (Time::frameCount() == 2) {
      server.Open();
      EXPECT_TRUE(request->WaitForAnswer(5s));
    }
    frames.push_back(std::to_string(Time::frameCount()) + (atUpdate ? ":done" : ":busy") +
                     (request->isDone() ? "/done" : "/busy"));
  };
  rt.RunFrames(4);
  EXPECT_EQ(frames, (std::vector<std::string>{"0:busy/busy", "1:busy/busy", "2:busy/busy", "3:done/done"}));
  EXPECT_EQ(seen.frame, 3);
  EXPECT_EQ(seen.result, HttpResult::Success);
  EXPECT_EQ(request->text(), "late");
}

TEST(HttpRequest, AJsonAnswerAwaitedByARoutine) {
  LocalServer server;
  Runtime rt;
  // Plays frames 0 and 1, so the Tick further down is frame 2, the number the routine has to
  // report.
  rt.RunFrames(2);
  auto request = HttpRequest::Get(server.url("/iploc/"));
  Seen seen;
  Owner()->StartRoutine(AskLaw(request, &seen));
  // This can succeed without a Tick because StartRoutine runs the routine up to its co_await at
  // once, and that part sends the request.
  ASSERT_TRUE(request->WaitForAnswer(5s));
  EXPECT_FALSE(request->isDone()) << "between frames nothing changes";
  EXPECT_EQ(request->result(), HttpResult::InProgress);
  rt.Tick();
  EXPECT_EQ(seen.frame, 2);
  EXPECT_EQ(seen.result, HttpResult::Success);
  EXPECT_EQ(seen.law, "GDPR");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->error(), "");
  // The server sends the name as "Content-Type", so the lookup has to ignore case.
  EXPECT_EQ(request->GetResponseHeader("content-type"), "application/json");
  EXPECT_TRUE(request->downloadHandler().isDone());
  EXPECT_EQ(request->downloadHandler().text(), R"({"law":"GDPR"})");
}

// Error statuses keep the status, the body and a status-line error; redirects are followed; the
// target and the request headers go out as written.
TEST(HttpRequest, ResponsesByStatus) {
  struct Case {
    std::string target;
    HttpResult result;
    long code;
    std::string text;
    std::string error;
  };
  LocalServer server;
  Runtime rt;
  // "/moved" ends with the status and body of "/iploc/", not with the redirect's own. In the echo
  // cases %41%2F and the empty parameter come back undecoded, but a raw space travels as %20 and
  // "#frag" is not sent. The "|yes" is the request header.
  for (const Case& c : {
           Case{"/missing", HttpResult::ProtocolError, 404, "no such page", "HTTP/1.1 404 Not Found"},
           Case{"/broken", HttpResult::ProtocolError, 500, "oops", "HTTP/1.1 500 Internal Server Error"},
           Case{"/moved", HttpResult::Success, 200, R"({"law":"GDPR"})", ""},
           Case{"/echo?ip=1.2.3.4&list=a,b;c&esc=%41%2F&empty=", HttpResult::Success, 200,
                "/echo?ip=1.2.3.4&list=a,b;c&esc=%41%2F&empty=|yes", ""},
           Case{"/echo?q=two words#frag", HttpResult::Success, 200, "/echo?q=two%20words|yes", ""},
       }) {
    SCOPED_TRACE(c.target);
    auto request = HttpRequest::Get(server.url(c.target));
    request->SetRequestHeader("X-Probe", "yes");
    request->SendWebRequest();
    ASSERT_TRUE(TickUntil(rt, [&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.code);
    EXPECT_EQ(request->text(), c.text);
    EXPECT_EQ(request->error(), c.error);
  }
}

// A body longer than the request's cap is not kept: reading stops at the cap (at once when the
// length is announced), the body is dropped and the request fails; a body within it is kept.
TEST(HttpRequest, ABodyOverTheCapStopsTheRequestWhileItIsRead) {
  struct Case {
    std::string target;
    size_t cap;
    HttpResult result;
    std::string error;
    size_t kept;
  };
  LocalServer server;
  Runtime rt;
  for (const Case& c : {
           Case{"/large", 16 * 1024, HttpResult::DataProcessingError, "Response body larger than 16384 bytes", 0},
           Case{"/large-error", 16 * 1024, HttpResult::ProtocolError, "HTTP/1.1 500 Internal Server Error", 0},
           Case{"/iploc/", 14, HttpResult::Success, "", 14},
           Case{"/iploc/", 13, HttpResult::DataProcessingError, "Response body larger than 13 bytes", 0},
           Case{"/large", 0, HttpResult::Success, "", 4 << 20},
       }) {
    SCOPED_TRACE(c.target + " capped at " + std::to_string(c.cap));
    auto request = HttpRequest::Get(server.url(c.target));
    request->set_maxBodyBytes(c.cap);
    request->SendWebRequest();
    ASSERT_TRUE(TickUntil(rt, [&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->text().size(), c.kept);
    EXPECT_EQ(request->bodyOverLimit(), c.kept == 0);
    EXPECT_EQ(request->responseCode(), c.target == "/large-error" ? 500 : 200);
  }

  // A stream without an announced length that would go on for as long as the server likes: the
  // request ends once the cap is passed, while the server still holds the rest back.
  auto stream = HttpRequest::Get(server.url("/stream"));
  stream->set_maxBodyBytes(16 * 1024);
  stream->SendWebRequest();
  ASSERT_TRUE(TickUntil(rt, [&] { return stream->isDone(); })) << "the request waited for the whole body";
  EXPECT_EQ(stream->result(), HttpResult::DataProcessingError);
  EXPECT_EQ(stream->error(), "Response body larger than 16384 bytes");
  EXPECT_TRUE(stream->bodyOverLimit());
  EXPECT_EQ(stream->GetResponseHeader("Content-Length"), "");
  server.Open();
  EXPECT_TRUE(WorkersEnded(rt));
}

TEST(HttpRequest, NothingListeningIsAConnectionError) {
  Runtime rt;
  int port = ClosedPort();
  // https fails with the same error as http, because the connection is refused before any TLS
  // exchange begins.
  for (std::string scheme : {"http", "https"}) {
    auto request = Fetch(rt, scheme + "://127.0.0.1:" + std::to_string(port) + "/iploc/");
    EXPECT_EQ(request->result(), HttpResult::ConnectionError) << scheme;
    EXPECT_EQ(request->error(), "Cannot connect to destination host") << scheme;
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->text(), "");
    // The request is done here but its download handler is not: no body ever came.
    EXPECT_FALSE(request->downloadHandler().isDone());
  }
  EXPECT_TRUE(WorkersEnded(rt));
}

// Refused addresses start no transfer and fail in the next frame like any other request.
TEST(HttpRequest, RefusedAddressesFailCleanly) {
  struct Case {
    std::string url;
    std::string error;
  };
  Runtime rt;
  // The addresses fail at different parts: the scheme, a missing scheme, the host, the port, the
  // user name. The last one holds a line break, which would turn the rest of the address into a
  // header line of its own if it were sent.
  for (const Case& c : {
           Case{"ftp://example.com/file", "Unsupported protocol: \"ftp\" (http and https only)"},
           Case{"example.com/iploc/", "Malformed URL: not an absolute address (expected http://host/path)"},
           Case{"", "Malformed URL: not an absolute address (expected http://host/path)"},
           Case{"http:///iploc/", "Malformed URL: missing host"},
           Case{"http://exa mple.com/", "Malformed URL: invalid host \"exa mple.com\""},
           Case{"http://example.com:99999/", "Malformed URL: port 99999 is outside 1..65535"},
           Case{"http://example.com:/", "Malformed URL: invalid port \"\""},
           Case{"http://user@example.com/", "Malformed URL: user names in the address are not supported"},
           Case{"http://example.com/a\r\nX-Injected: 1", "Malformed URL: the address contains a control character"},
       }) {
    SCOPED_TRACE(c.url);
    auto request = HttpRequest::Get(c.url);
    auto op = request->SendWebRequest();
    // The refusal is known already, yet it is held back until the next Tick, so a caller can await
    // a bad address exactly as it awaits a good one.
    EXPECT_EQ(HttpRequest::runningWorkers(), 0);
    EXPECT_FALSE(op->isDone());
    rt.Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->error(), c.error);
  }
}

TEST(HttpRequest, AddressParts) {
  struct Case {
    std::string text, scheme, host;
    int port;
    std::string target;
  };
  // Scheme and host come out in lower case, and a missing port becomes 80 or 443 by scheme. The
  // target always starts with "/", so "?ip=1" straight after the host gives "/?ip=1"; a fragment
  // is cut off, and so is a "?" with nothing behind it.
  for (const Case& c : {
           Case{"http://Example.COM/iploc/", "http", "example.com", 80, "/iploc/"},
           Case{"HTTP://example.com", "http", "example.com", 80, "/"},
           Case{"http://example.com?ip=1", "http", "example.com", 80, "/?ip=1"},
           Case{"https://example.com:8443/a/b?x=1&y=%20#top", "https", "example.com", 8443, "/a/b?x=1&y=%20"},
           Case{"https://geo.example.com", "https", "geo.example.com", 443, "/"},
           Case{"http://127.0.0.1:8080/iploc/?", "http", "127.0.0.1", 8080, "/iploc/"},
       }) {
    SCOPED_TRACE(c.text);
    auto url = net::Url::Parse(c.text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target(), c.target);
  }
}

// Nothing opens the gate during this test, so the time-out has to be what ends the request. The
// server's destructor opens it afterwards.
TEST_F(HttpRequestInFlight, ATimeOutEndsARequestWithoutAnAnswer) {
  request->set_timeout(1);
  request->SendWebRequest();
  request->set_timeout(100);  // refused once sent
  EXPECT_EQ(request->timeout(), 1);
  ASSERT_TRUE(TickUntil(rt, [&] { return request->isDone(); }));
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->error(), "Request timeout");
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_TRUE(WorkersEnded(rt)) << "the time-out cuts the connection";
}

TEST_F(HttpRequestInFlight, AbortEndsTheRequestAtOnce) {
  Await();
  // Frames 0 to 2 pass with the request in flight, so the routine's next chance to resume is frame
  // 3.
  rt.RunFrames(3);
  EXPECT_EQ(HttpRequest::runningWorkers(), 1);
  // Unlike an answer, an abort shows at once, between frames. The awaiting routine still waits for
  // the next Tick.
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->error(), "Request aborted");
  rt.Tick();
  EXPECT_EQ(seen.frame, 3);
  EXPECT_EQ(seen.result, HttpResult::ConnectionError);
  EXPECT_TRUE(WorkersEnded(rt)) << "the abort cuts the connection before the server answers";
  server.Open();
  rt.RunFrames(3);
  EXPECT_EQ(request->error(), "Request aborted") << "a late answer is dropped";

  // An abort before sending sticks: the later SendWebRequest starts no worker and hands back an
  // operation that is done without a Tick.
  auto unsent = HttpRequest::Get(server.url("/iploc/"));
  unsent->Abort();
  auto op = unsent->SendWebRequest();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(HttpRequest::runningWorkers(), 0);
  EXPECT_EQ(unsent->error(), "Request aborted");
}

TEST_F(HttpRequestInFlight, DestroyingTheAwaitingObjectDropsTheRequest) {
  std::weak_ptr<HttpRequest> watch = request;
  Component* owner = Await();
  // Drops the fixture's own reference, so the routine's copy is what keeps the request alive;
  // `watch` observes it without owning it.
  request.reset();
  rt.RunFrames(2);
  Object::Destroy(owner->gameObject());
  rt.RunFrames(2);
  EXPECT_TRUE(watch.expired()) << "the routine, and with it the request, is gone";
  EXPECT_TRUE(WorkersEnded(rt));
  server.Open();
  rt.RunFrames(3);
  EXPECT_EQ(seen.frame, -1) << "the routine never resumed";
}

TEST(HttpRequest, EndingTheRuntimeAbortsItsRequests) {
  LocalServer server;
  // Declared outside the inner block, so the request outlives its Runtime and its final state can
  // still be read.
  auto request = HttpRequest::Get(server.url("/hold"));
  {
    Runtime rt;
    request->SendWebRequest();
    rt.RunFrames(2);
    EXPECT_EQ(HttpRequest::runningWorkers(), 1);
  }
  // Read without ticking, as no Runtime is left to tick: the worker has to be gone by the time the
  // destructor returns, although the gate is still shut.
  EXPECT_EQ(HttpRequest::runningWorkers(), 0) << "joined when the Runtime ended";
  EXPECT_EQ(request->result(), HttpResult::ConnectionError);
  EXPECT_EQ(request->error(), "Request aborted (the runtime ended)");

  Runtime next;
  auto again = Fetch(next, server.url("/iploc/"));
  EXPECT_EQ(again->result(), HttpResult::Success) << "the next Runtime gets a fresh set of requests";
}
