// The simulate mode: a bot plays the whole game headless at simulated time, as fast as the machine
// allows, and writes one row of measures per simulated minute.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace eng {
class App;
}

struct SimulateOptions {
  double hours = 1.0;
  std::string strategy;  // one of StrategyNames
  std::string csv;       // the file of rows; empty: standard output
  bool resources = false;  // each row also gives the peak RSS, the scene's objects and the idle pooled copies
};

// The first line of the file of rows, and one row: time, the measures, and the milestones passed in that
// minute as "name@seconds" separated by ";".
std::string SimulationCsvHeader();
// The minute's milestones, each with its second.
struct SimSnapshot;
std::string SimulationCsvRow(const SimSnapshot& snap, int adsWatched, const std::string& milestones);

// Plays the run on the started app; rows go to rows, the progress line (simulated hours done and
// simulated seconds per wall second, redrawn in place) to progress. Returns the exit status.
int RunSimulation(eng::App& app, float frameSeconds, const SimulateOptions& options, std::ostream& rows,
                  std::ostream& progress);
