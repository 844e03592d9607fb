// pallowin-devserver: a local stand-in for the game's REST server, for development and tests.
#include "devserver/DevServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// A signal handler may do very little, so it only sets this flag and the main loop does the
// stopping.
volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

}  // namespace

int main(int argc, char** argv) {
  using pallowin::devserver::DevServer;
  using pallowin::devserver::DevServerOptions;

  DevServerOptions options;
  options.logRequests = true;
  int port = 8080;
  // The path options are parsed into strings that start from the defaults, so an option left out
  // keeps its default when the strings are copied back below.
  std::string fixtures = options.fixturesDir.string();
  std::string content = options.contentDir.string();
  std::string state;

  CLI::App app{"Local stand-in for the game's REST server (development only)"};
  app.add_option("--port", port, "Port to listen on (0 picks a free one)")->check(CLI::Range(0, 65535));
  app.add_option("--host", options.host, "Address to listen on (loopback unless you say otherwise)");
  app.add_option("--fixtures", fixtures, "Folder of the fixture JSON files");
  app.add_option("--content", content, "The game's content folder (journeys, request table)");
  app.add_option("--state", state, "Load the state from this file and save it back after every change");
  app.add_flag("--new-player", options.newPlayer,
               "Seed a player who has not started (new-player.json): the first-time tutorial plays");
  // The leading "!" makes the flag store false, which turns off the logging switched on above.
  app.add_flag("!--quiet", options.logRequests, "Do not print a line per request");
  // Returns from main on --help or a bad argument, before any server exists.
  CLI11_PARSE(app, argc, argv);

  options.fixturesDir = fixtures;
  options.contentDir = content;
  options.statePath = state;

  try {
    DevServer server(options);
    const int bound = server.Start(port);
    // Printed only after Start has returned, so the line means the server is up.
    std::printf("pallowin-devserver listening on %s (base address %s)\n", server.ApiRoot().c_str(),
                server.BaseUrl().c_str());
    // Output to a pipe is buffered, so without the flush a waiting script might not see the
    // address.
    std::fflush(stdout);
    (void)bound;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Looks at the flag about ten times a second, and also ends when the server is no longer
    // running.
    while (gStop == 0 && server.IsRunning()) {
      struct timespec pause{0, 100 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
    server.Stop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pallowin-devserver: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
