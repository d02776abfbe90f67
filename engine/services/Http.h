#pragma once
// Plain blocking HTTP(S) requests for the service clients' worker threads. Every
// request has a time limit, and an answer larger than the caller allows is refused.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Http {

struct Url {
  std::string scheme;  // "http" or "https"
  std::string host;
  int port = 0;
  std::string path;  // with the query, "/" when none was given
};

// An absolute http(s) URL with a host; anything else is none.
std::optional<Url> ParseUrl(std::string_view text);

struct Response {
  int status = 0;      // 0: no answer came (see error)
  std::string body;
  std::string error;   // why there is no answer: refused, timed out, too large...
  long retryAfter = -1;  // seconds, when the server said so
  bool Ok() const { return status >= 200 && status < 300; }
};

struct Limits {
  std::chrono::milliseconds connect{2000};
  std::chrono::milliseconds transfer{4000};
  std::size_t maxBody = 64 * 1024;
};

Response Get(const Url& url, const Limits& limits);
Response Post(const Url& url, const std::string& body, const std::string& contentType, const Limits& limits);

}  // namespace engine::Http
