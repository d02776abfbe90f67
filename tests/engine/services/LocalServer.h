#pragma once
// A real HTTP server on the loopback address for the service clients' tests: it serves
// the remote values, answers slowly, fails or talks nonsense as a test asks, and
// collects the analytics batches posted to it.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"

namespace servicetest {

class LocalServer {
 public:
  enum class Mode { Serve, Slow, Fail, Garbage, Throttle };

  LocalServer() {
    server_.Get("/flags", [this](const httplib::Request&, httplib::Response& res) {
      ++flagRequests;
      Mode mode;
      std::string body;
      {
        std::lock_guard lock(mutex_);
        mode = mode_;
        body = flags_;
      }
      switch (mode) {
        case Mode::Serve:
          res.set_content(body, "application/json");
          break;
        case Mode::Slow:
          std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
          res.set_content(body, "application/json");
          break;
        case Mode::Fail:
          res.status = 503;
          break;
        case Mode::Garbage:
          res.set_content("<html>not a document of values", "text/html");
          break;
        case Mode::Throttle:
          res.status = 429;
          res.set_header("Retry-After", "30");
          break;
      }
    });
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      auto doc = nlohmann::json::parse(req.body, nullptr, false);
      if (doc.is_discarded() || !doc.contains("events")) {
        res.status = 400;
        return;
      }
      std::lock_guard lock(mutex_);
      for (auto& e : doc["events"]) collected_.push_back(e);
    });
    port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() { Stop(); }

  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  void Serve(Mode mode, std::string flags = "{}") {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    flags_ = std::move(flags);
  }
  std::vector<nlohmann::json> Collected() {
    std::lock_guard lock(mutex_);
    return collected_;
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  int port = 0;
  int slowMs = 1500;
  std::atomic<int> flagRequests{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  Mode mode_ = Mode::Serve;
  std::string flags_ = "{}";
  std::vector<nlohmann::json> collected_;
};

// A loopback port that nothing listens on: a server is opened and closed again.
inline int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Runs the main thread's queue until `done` holds or the time is up (a few seconds at
// most: the clients' own time limits are shorter).
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(4)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    engine::MainThread::RunPending();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::MainThread::RunPending();
  return done();
}

}  // namespace servicetest
