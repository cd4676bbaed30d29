// The ways a simulated player plays. Each turn a strategy looks at the game and plays its moves through
// the bot; the run then lets TurnSeconds of game time pass before the next turn.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

class SimBot;

class SimStrategy {
public:
  virtual ~SimStrategy() = default;
  virtual void PlayTurn(SimBot& bot) = 0;
  // Game time between two turns.
  virtual double TurnSeconds() const { return 1.0; }
};

// greedy, patient, ads-never, ads-always, idle.
std::span<const std::string_view> StrategyNames();
// Null for a name not in the list.
std::unique_ptr<SimStrategy> MakeStrategy(std::string_view name);
