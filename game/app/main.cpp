// scoopworks: reads the command line and runs the game until it quits.
#include "game/app/Startup.h"

#include "engine/app/App.h"
#include "engine/app/LineInput.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
  return RunProgram(std::vector<std::string>(argv + 1, argv + argc),
                    {eng::linesOfDescriptor(STDIN_FILENO, eng::App::signalPending), std::cout, std::cerr});
}
