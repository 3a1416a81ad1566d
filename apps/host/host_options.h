#pragma once
// The demo host's command line, read before any window system is touched so that --help,
// --version and usage errors work without a display.

#include <stdexcept>
#include <string>
#include <vector>

struct HostOptions {
  std::string library;         // a path, or a library name the dynamic loader searches for
  std::string parametersFile;  // NAME=VALUE lines for DBSyncXE; empty: none
  bool check = false;
  bool help = false;
  bool version = false;
  // The program name and the window system's own options (single dash: -platform xcb,
  // -display :1, ...), handed to QApplication, which takes what it knows.
  std::vector<std::string> toolkitArguments;
};

struct HostUsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws HostUsageError for an unknown option, a missing value or a stray argument.
HostOptions parseHostOptions(int argc, char** argv, const std::string& defaultLibrary);

extern const char* const kHostUsage;
