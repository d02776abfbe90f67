#pragma once
// Runs the built vornal executable and captures what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace apptest {

struct RunResult {
  int status = -1;
  std::string out;  // standard output and standard error together
};

inline RunResult RunVornal(const std::string& args) {
  RunResult r;
  std::string cmd = std::string(VORNAL_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace apptest
