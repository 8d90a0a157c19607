// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// molarium-cli: the application on the headless host, for worksheet pictures and for checking
// behaviour from outside.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_error.h"
#include "cli/session_check.h"
#include "cli/soak.h"
#include "cli/sweep.h"
#include "molarium_version.h"

// Runs the subcommand named by the first argument and hands it the remaining arguments; list,
// render, state, series and script first pass them through TakeLanguage. Exit status is 2 when no
// command is given or a CCliError is thrown (bad usage or input), and 1 for a failed invariant
// check, any other std::exception, or standard output left in a failed state after the final
// flush. Otherwise it is 0, or the status that soak or sweep returns. Standard output is flushed
// before each error message so that results already printed come out ahead of it.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2) {
    std::cerr << Usage();
    return 2;
  }
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  int status = 0;
  try {
    if (command == "list") {
      RunList(TakeLanguage(args), std::cout);
    } else if (command == "render") {
      RunRender(TakeLanguage(args), std::cout);
    } else if (command == "state") {
      RunState(TakeLanguage(args), std::cout);
    } else if (command == "series") {
      RunSeries(TakeLanguage(args), std::cout);
    } else if (command == "script") {
      RunScript(TakeLanguage(args), std::cin, std::cout);
    } else if (command == "soak") {
      status = RunSoakCommand(args, std::cout);
    } else if (command == "sweep") {
      status = RunSweepCommand(args, std::cout);
    } else if (command == "--help" || command == "-h" || command == "help") {
      std::cout << Usage() << "  molarium-cli --help | --version\n";
    } else if (command == "--version" || command == "-v") {
      std::cout << "molarium-cli " MOLARIUM_VERSION "\n";
    } else {
      throw CCliError("unknown command '" + command + "'");
    }
  } catch (const CInvariantFailure& e) {
    std::cout.flush();
    std::cerr << "molarium-cli: check failed: " << e.what() << '\n';
    return 1;
  } catch (const CCliError& e) {
    std::cout.flush();
    std::cerr << "molarium-cli: " << e.what() << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "molarium-cli: internal error: " << e.what() << '\n';
    return 1;
  }
  std::cout.flush();
  return std::cout ? status : 1;
}
