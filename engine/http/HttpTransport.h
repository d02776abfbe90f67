#pragma once
// The requests themselves, in a module of their own (libvornal_http.so) that Http loads on
// the first request: it brings the TLS library, whose start-up would cost every run
// megabytes and milliseconds, and most runs never go on the network.
#include <string>

#include "engine/services/Http.h"

namespace engine::Http {

struct Transport {
  Response (*get)(const Url& url, const Limits& limits);
  Response (*post)(const Url& url, const std::string& body, const std::string& contentType, const Limits& limits);
};

}  // namespace engine::Http

// The module's one entry point.
inline constexpr const char* kHttpTransportEntry = "VornalHttpTransport";
extern "C" const engine::Http::Transport* VornalHttpTransport();
