// What the program was built from, for --version: the commit of the source tree ("-dirty" after it when the
// tree had changes; "unknown" when it was built outside git).
#pragma once

extern const char* const kBuildCommit;
