// The vornal executable: parses the command line, sets up the engine's systems,
// loads the first scene and runs the frame loop.
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/vornal/App.h"
#include "app/vornal/Options.h"

int main(int argc, char** argv) {
  app::Options options;
  try {
    options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "vornal: " << e.what() << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "vornal " << VORNAL_VERSION << "\n";
    return 0;
  }
  return app::Run(options);
}
