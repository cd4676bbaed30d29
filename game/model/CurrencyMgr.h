// The player's wallet: cash (Gold) and diamonds. Every change is held between 0 and the largest finite
// amount, rounded to a whole number (halves to even), saved at once as plain digits and announced on the
// bus. Nothing here refuses a spend: callers check that the player can afford it first.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>

// The currency of a reward, where windows pass a reward kind along.
enum class CurrencyType : std::int32_t { Cash = 0, Diamond = 1 };

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
  // Reads both balances; a damaged one (not a finite amount of 0 or more) reads as 0. Sends nothing.
  void Init();
  void InitMsg() {}
  void ClearMsg() {}
  void Clear() {}

  double Gold() const { return m_gold; }
  // Sends GoldChange [change from the unrounded value (double), new balance (double)].
  void SetGold(double value);
  double Diamond() const { return m_diamond; }
  // Sends DiamondChange with no arguments.
  void SetDiamond(double value);

  // Earnings and spends of cash are reported to missions (Earn, Spend); a negative AddCoin counts as
  // negative earnings, not as spending.
  void AddCoin(double value);
  void MinusCoin(double value);
  void AddDiamond(double value);
  void MinusDiamond(double value);

private:
  friend class Singleton<CurrencyMgr>;
  CurrencyMgr() = default;

  double m_gold = 0.0;
  double m_diamond = 0.0;
};
