/*
 * Performs blocking GET and POST requests through httplib and hands them out as a table of two
 * functions from the C-linkage entry point at the end. Each request builds its own client from the
 * limits, and FromResult turns the outcome into one Response: a status with a body, or an error
 * text.
 */
#include "engine/http/HttpTransport.h"

#include <httplib.h>

#include <charconv>

namespace engine::Http {
namespace {

httplib::Client MakeClient(const Url& url, const Limits& limits) {
  httplib::Client client(url.scheme + "://" + url.host + ":" + std::to_string(url.port));
  // httplib takes seconds and microseconds apart: 2500 ms becomes 2 s and 500000 µs.
  auto seconds = [](std::chrono::milliseconds ms) { return static_cast<time_t>(ms.count() / 1000); };
  auto micros = [](std::chrono::milliseconds ms) { return static_cast<time_t>((ms.count() % 1000) * 1000); };
  client.set_connection_timeout(seconds(limits.connect), micros(limits.connect));
  client.set_read_timeout(seconds(limits.transfer), micros(limits.transfer));
  client.set_write_timeout(seconds(limits.transfer), micros(limits.transfer));
  // A redirect comes back to the caller as its 3xx status.
  client.set_follow_location(false);
  client.set_keep_alive(false);
  return client;
}

Response FromResult(httplib::Result& result, const std::string& body, bool tooLarge, const Limits& limits) {
  Response r;
  // Tested first, because a GET stopped by its receiver also counts as failed in httplib, and that
  // general error would hide the real reason.
  if (tooLarge) {
    r.error = "the answer is larger than " + std::to_string(limits.maxBody) + " bytes";
    return r;
  }
  if (!result) {
    r.error = httplib::to_string(result.error());
    return r;
  }
  r.status = result->status;
  r.body = body;
  if (result->has_header("Retry-After")) {
    std::string v = result->get_header_value("Retry-After");
    long seconds = 0;
    // Only a number of seconds is taken: "120" gives 120, while a date or a negative value leaves
    // retryAfter untouched.
    if (auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds); ec == std::errc() && seconds >= 0)
      r.retryAfter = seconds;
  }
  return r;
}

Response RunGet(const Url& url, const Limits& limits) {
  auto client = MakeClient(url, limits);
  std::string body;
  bool tooLarge = false;
  auto result = client.Get(url.path.c_str(), [&](const char* data, std::size_t n) {
    // Checked before appending; with a limit of 100, 90 + 10 bytes fit and 90 + 11 end the
    // transfer.
    if (body.size() + n > limits.maxBody) {
      tooLarge = true;
      return false;
    }
    body.append(data, n);
    return true;
  });
  return FromResult(result, body, tooLarge, limits);
}

Response RunPost(const Url& url, const std::string& body, const std::string& contentType, const Limits& limits) {
  auto client = MakeClient(url, limits);
  auto result = client.Post(url.path.c_str(), body, contentType.c_str());
  std::string answer;
  bool tooLarge = false;
  if (result) {
    if (result->body.size() > limits.maxBody)
      tooLarge = true;
    else
      answer = result->body;
  }
  return FromResult(result, answer, tooLarge, limits);
}

}  // namespace
}  // namespace engine::Http

extern "C" const engine::Http::Transport* VornalHttpTransport() {
  static const engine::Http::Transport transport{engine::Http::RunGet, engine::Http::RunPost};
  return &transport;
}
