// The player's grade and experience. Nothing in the game adds experience yet, so the grade keeps its
// stored value; the counter is kept so that saves and messages stay complete.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/Send.h"

#include <limits>

class GradeMgr : public Singleton<GradeMgr> {
public:
  static constexpr int DefaultMaxExp = 100;
  static constexpr int GradeMaxExp = 100;
  // The highest grade whose experience requirement still fits an int; a stored grade above is damaged.
  static constexpr int MaxGrade = (std::numeric_limits<int>::max() - DefaultMaxExp) / GradeMaxExp;

  void Init();

  int CurGrade() const { return m_curGrade; }
  // Held to 1 … MaxGrade; saves "Grade" and sends GradeChange [change (int), new grade (int)].
  void SetCurGrade(int grade);
  int CurExp() const { return m_curExp; }
  int MaxExp() const { return m_maxExp; }
  // At most one grade per call; sends ExpChange [change, experience, requirement] (ints).
  void SetCurExp(int exp);
  // [0] amount (int). Not registered on the bus: nothing in the game grants experience.
  void OnExpAdd(MsgArgs& args);

private:
  friend class Singleton<GradeMgr>;
  GradeMgr() = default;
  void RefreshMaxExp() { m_maxExp = m_curGrade * GradeMaxExp + DefaultMaxExp; }

  int m_curGrade = 1;
  int m_maxExp = 200;
  int m_curExp = 0;
};
