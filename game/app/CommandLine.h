// The command line of the scoopworks program.
#pragma once

#include "engine/platform/WindowOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool realtime = false;
  std::optional<float> step;  // headless frame time in seconds; unset: the mode's own
  std::uint64_t frames = 0;  // 0: no limit
  double seconds = 0.0;      // of game time; 0: no limit
  bool frameStats = false;   // print the frame time percentiles and peak memory at quit
  std::optional<std::uint64_t> seed;
  std::string dataDir;  // empty: the default data folder
  std::string assets;   // empty: the installed or source asset folder
  std::string lang;     // empty: the language of LANG
  std::string ads;      // advertisement profile (always, never, flaky, quick); empty: always
  std::optional<std::uint64_t> events;  // print the last N events of the log and exit
  bool console = false; // developer commands from standard input
  std::string script;   // developer commands from this file; empty: none
  bool simulate = false;         // a bot plays headless at simulated time (the simulate mode)
  double hours = 1.0;            // of simulated play
  std::string strategy = "greedy";
  std::string csv;               // the simulate mode's rows; empty: standard output
  bool resources = false;        // the simulate mode's rows also give the memory and object counts
  bool fullScene = false;        // simulate: commit every frame, spawn the purely visual pieces too
  bool engineDemo = false;
  bool checkData = false;
  int renderScale = 0;  // percent of the window the scene draws at for this run; 0: the settings' scale
  eng::WindowOptions window;  // size, fullscreen, frame cap, screenshot
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The frame time the commands of a run count in: a headless run's --step, else 1/60 s, or for the simulate mode the longest frame the
// clocks take (nothing watches a bot play, and the game's results do not depend on the frame time).
float FrameStep(const Options& options);
std::string UsageText();
