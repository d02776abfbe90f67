/*
 * Makes single HTTP requests and turns each outcome into a Response. ParseUrl checks and splits
 * the address; Get and Post each build a fresh client from the Url and Limits, send one request
 * and pass the result through FromResult. A transport failure or an oversized answer comes back as
 * error text with no status filled in, and no state is kept between calls.
 */
#include "engine/services/Http.h"

#include <httplib.h>

#include <cctype>
#include <charconv>

namespace engine::Http {
namespace {

// Refuses spaces and control characters, line breaks among them, which would break up the request
// line; bytes from 0x80 up pass.
bool Printable(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

httplib::Client MakeClient(const Url& url, const Limits& limits) {
  httplib::Client client(url.scheme + "://" + url.host + ":" + std::to_string(url.port));
  // The library takes whole seconds plus microseconds: 2500 ms becomes 2 s and 500000 us.
  auto seconds = [](std::chrono::milliseconds ms) { return static_cast<time_t>(ms.count() / 1000); };
  auto micros = [](std::chrono::milliseconds ms) { return static_cast<time_t>((ms.count() % 1000) * 1000); };
  client.set_connection_timeout(seconds(limits.connect), micros(limits.connect));
  client.set_read_timeout(seconds(limits.transfer), micros(limits.transfer));
  client.set_write_timeout(seconds(limits.transfer), micros(limits.transfer));
  // A redirect comes back to the caller as its own status instead of being followed.
  client.set_follow_location(false);
  client.set_keep_alive(false);
  return client;
}

Response FromResult(httplib::Result& result, const std::string& body, bool tooLarge, const Limits& limits) {
  Response r;
  // Tested first, because a transfer that Get cut short also counts as failed, and the size is the
  // clearer reason.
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
    // Only the seconds form is read: "120" gives 120, while the date form starts with a letter,
    // fails to parse and leaves retryAfter alone.
    if (auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds); ec == std::errc() && seconds >= 0)
      r.retryAfter = seconds;
  }
  return r;
}

}  // namespace

std::optional<Url> ParseUrl(std::string_view text) {
  if (!Printable(text)) return std::nullopt;
  Url url;
  std::size_t colon = text.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  url.scheme = std::string(text.substr(0, colon));
  for (char& c : url.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  std::string_view rest = text.substr(colon + 3);
  // After the scheme, h:8080?x=1 splits into authority h:8080 and path ?x=1, which becomes /?x=1
  // below.
  std::size_t slash = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, slash);
  url.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  if (url.path.front() == '?') url.path.insert(0, "/");
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no user names
  url.port = url.scheme == "https" ? 443 : 80;
  if (std::size_t p = authority.rfind(':'); p != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    std::string_view digits = authority.substr(p + 1);
    int port = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Everything after the colon must be a number from 1 to 65535, so an empty port and 80x are
    // both refused.
    if (ec != std::errc() || end != digits.data() + digits.size() || port <= 0 || port > 65535) return std::nullopt;
    url.port = port;
    authority = authority.substr(0, p);
  }
  if (authority.empty()) return std::nullopt;
  url.host = std::string(authority);
  return url;
}

Response Get(const Url& url, const Limits& limits) {
  auto client = MakeClient(url, limits);
  std::string body;
  bool tooLarge = false;
  auto result = client.Get(url.path.c_str(), [&](const char* data, std::size_t n) {
    // Checked before appending, so body never grows past maxBody; returning false makes the
    // library abandon the transfer.
    if (body.size() + n > limits.maxBody) {
      tooLarge = true;
      return false;
    }
    body.append(data, n);
    return true;
  });
  return FromResult(result, body, tooLarge, limits);
}

Response Post(const Url& url, const std::string& body, const std::string& contentType, const Limits& limits) {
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

}  // namespace engine::Http
