// The data check behind "scoopworks --check-data": loads every table from the asset root and checks the rules
// the game relies on, inside each table, between tables and from tables to the assets they name.
#pragma once

#include <string>
#include <vector>

struct DataProblem {
  std::string table;  // "floor"
  std::string row;    // the row's key, empty for a rule about the whole table
  std::string rule;   // what is wrong, in words
};

// "floor row 12: GrindRate must be at least 1" (or "floor: …" without a row).
std::string DataProblemLine(const DataProblem& problem);

// Clears the caches, loads every table the way start-up does and checks it. Each problem is logged as an
// error line; the tables stay loaded afterwards. No problems: the data set is sound.
std::vector<DataProblem> RunDataCheck();
