#include "engine/services/Http.h"

#include <dlfcn.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/http/HttpTransport.h"

namespace engine::Http {
namespace {

bool Printable(std::string_view s) {
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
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
    if (ec != std::errc() || end != digits.data() + digits.size() || port <= 0 || port > 65535) return std::nullopt;
    url.port = port;
    authority = authority.substr(0, p);
  }
  if (authority.empty()) return std::nullopt;
  url.host = std::string(authority);
  return url;
}

namespace {

// The module next to the program, else where this build made it.
const Transport* LoadTransport(std::string& error) {
  static std::once_flag once;
  static const Transport* transport = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    std::vector<std::string> places;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back((self.parent_path() / "libvornal_http.so").string());
    places.emplace_back(VORNAL_HTTP_MODULE);
    for (const std::string& place : places) {
      void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        if (failure.empty()) failure = dlerror();
        continue;
      }
      using Entry = const Transport* (*)();
      if (auto entry = reinterpret_cast<Entry>(dlsym(module, kHttpTransportEntry))) {
        transport = entry();
        return;
      }
      failure = place + " has no " + kHttpTransportEntry;
    }
  });
  if (!transport) error = "no network module (" + failure + ")";
  return transport;
}

}  // namespace

Response Get(const Url& url, const Limits& limits) {
  Response r;
  if (const Transport* t = LoadTransport(r.error)) return t->get(url, limits);
  return r;
}

Response Post(const Url& url, const std::string& body, const std::string& contentType, const Limits& limits) {
  Response r;
  if (const Transport* t = LoadTransport(r.error)) return t->post(url, body, contentType, limits);
  return r;
}

}  // namespace engine::Http
