/*
 * Loads, changes and saves the player's grade and counts experience toward the next one. The
 * requirement is recomputed whenever the grade is loaded or set, so the two stay in step.
 */
#include "game/model/GradeMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

#include "engine/core/Saturating.h"

#include <algorithm>

void GradeMgr::Init() {
  m_curGrade = LocalSave::GetInt(SaveKeys::Grade, 1, 1, MaxGrade);
  RefreshMaxExp();
  m_curExp = 0;
}

void GradeMgr::SetCurGrade(int grade) {
  const int old = m_curGrade;
  m_curGrade = std::clamp(grade, 1, MaxGrade);
  LocalSave::SetInt(SaveKeys::Grade, m_curGrade);
  RefreshMaxExp();
  Send::SendMsg(SendType::GradeChange, {std::any(m_curGrade - old), std::any(m_curGrade)});
}

void GradeMgr::SetCurExp(int exp) {
  const int old = m_curExp;
  // At grade 1 the requirement is 200: setting 250 keeps 50, stored before the grade message goes
  // out, and grade 2 then needs 300.
  if (exp >= m_maxExp) {
    m_curExp = exp - m_maxExp;
    SetCurGrade(CurGrade() + 1);
  } else {
    m_curExp = exp;
  }
  Send::SendMsg(SendType::ExpChange, {std::any(eng::subSaturated(exp, old)), std::any(m_curExp), std::any(m_maxExp)});
}

void GradeMgr::OnExpAdd(MsgArgs& args) {
  if (const int* amount = MsgArg<int>(args, 0, "GradeMgr.OnExpAdd")) SetCurExp(eng::addSaturated(CurExp(), *amount));
}
