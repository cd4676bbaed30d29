#include "game/model/GradeMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

void GradeMgr::Init() {
  m_curGrade = LocalSave::GetInt(SaveKeys::Grade, 1);
  RefreshMaxExp();
  m_curExp = 0;
}

void GradeMgr::SetCurGrade(int grade) {
  const int old = m_curGrade;
  m_curGrade = grade;
  LocalSave::SetInt(SaveKeys::Grade, grade);
  RefreshMaxExp();
  Send::SendMsg(SendType::GradeChange, {std::any(grade - old), std::any(grade)});
}

void GradeMgr::SetCurExp(int exp) {
  const int old = m_curExp;
  if (exp >= m_maxExp) {
    m_curExp = exp - m_maxExp;
    SetCurGrade(CurGrade() + 1);
  } else {
    m_curExp = exp;
  }
  Send::SendMsg(SendType::ExpChange, {std::any(exp - old), std::any(m_curExp), std::any(m_maxExp)});
}

void GradeMgr::OnExpAdd(MsgArgs& args) {
  if (const int* amount = MsgArg<int>(args, 0, "GradeMgr.OnExpAdd")) SetCurExp(CurExp() + *amount);
}
