/*
 * Shows the remaining time of the auto-collect and boost effects in a panel whose height follows
 * the number of visible rows. Messages turn rows on and off through ShowTimer, while Update
 * rewrites the times at intervals from what FactoryMgr reports, so no countdown is kept here.
 * SetData starts the listening and shows the panel; ClearData ends both.
 */
#include "game/ui/TimePanelProxy.h"

#include "game/core/ToolMgr.h"
#include "game/core/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/GridRows.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTransform.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

TimeProgressView::TimeProgressView(eng::GameObject& go, FlyRewardType flyType)
    : itemGO(&go), type(flyType), txtTime(Util::GetChildControl<eng::ui::Text>(&go, "Text")) {
  go.setActive(false);
}

// The text is refreshed before the row appears, so it never shows an old time. RefreshHeight
// counts the isShow flag set here.
void TimeProgressView::Show(bool show) {
  isShow = show;
  Refresh();
  Util::SetExpandActive(itemGO, show);
}

void TimeProgressView::Refresh() {
  const FactoryMgr& factories = FactoryMgr::Instance();
  // A type other than the two below reads as zero seconds.
  int seconds = 0;
  if (type == FlyRewardType::Boost) seconds = factories.GetBoostTime();
  else if (type == FlyRewardType::AutoCollect) seconds = factories.GetCollectTime();
  if (txtTime) txtTime->setText(ToolMgr::Instance().GetTimeDesc(static_cast<float>(seconds), true));
}

TimePanelProxy::TimePanelProxy(eng::GameObject& go)
    : itemGO(&go), rectTr(go.getComponent<eng::ui::UiTransform>()), gridLayout(go.getComponent<eng::ui::GridLayout>()) {
  const struct {
    const char* path;
    FlyRewardType type;
  } rows[] = {{"AutoCollect", FlyRewardType::AutoCollect}, {"Boost", FlyRewardType::Boost}};
  for (const auto& row : rows) {
    // A missing row is logged and left out; GetTimerView then returns null for its type and
    // ShowTimer skips it.
    if (eng::GameObject* rowGO = go.find(row.path)) viewList.emplace_back(*rowGO, row.type);
    else eng::log::error("TimePanelProxy: no timer row " + std::string(row.path) + "; that timer is not shown");
  }
  go.setActive(false);
}

void TimePanelProxy::SetData() {
  RefreshHeight();
  m_msgs.Listen(this, {
      {SendType::AutoCollectOpen, &TimePanelProxy::OnAutoCollectOpen},
      {SendType::SpeedBoostOpen, &TimePanelProxy::OnSpeedBoostOpen},
  });
  Util::SetExpandActive(itemGO, true);
}

void TimePanelProxy::ClearData() {
  m_msgs.Clear();
  Util::SetExpandActive(itemGO, false);
}

void TimePanelProxy::Update() {
  // A hidden panel gathers no time, so the interval resumes from where it stood.
  if (!itemGO->activeSelf()) return;
  curTime += eng::Time::delta();
  if (curTime < refreshTime) return;
  curTime = 0.0f;
  for (TimeProgressView& view : viewList) view.Refresh();
}

// Points into viewList, so the result holds only as long as that list is not resized.
TimeProgressView* TimePanelProxy::GetTimerView(FlyRewardType type) {
  const auto it = std::find_if(viewList.begin(), viewList.end(),
                               [type](const TimeProgressView& view) { return view.FLyType() == type; });
  return it == viewList.end() ? nullptr : &*it;
}

void TimePanelProxy::RefreshHeight() {
  const int count = static_cast<int>(
      std::count_if(viewList.begin(), viewList.end(), [](const TimeProgressView& view) { return view.IsShow(); }));
  // The grid is fitted again only when the count changes, so a repeated open message for a visible
  // timer costs no layout.
  if (count == activeCount) return;
  activeCount = count;
  FitGridRows(rectTr, gridLayout, count);
}

void TimePanelProxy::ShowTimer(FlyRewardType type, const MsgArgs& args, const char* handler) {
  const bool* open = MsgArg<bool>(args, 0, handler);
  // A message without a bool in first place changes nothing.
  if (!open) return;
  if (TimeProgressView* view = GetTimerView(type)) view->Show(*open);
  // Must follow Show, whose flag decides the count.
  RefreshHeight();
}

void TimePanelProxy::OnAutoCollectOpen(MsgArgs& args) {
  ShowTimer(FlyRewardType::AutoCollect, args, "TimePanelProxy.OnAutoCollectOpen");
}

void TimePanelProxy::OnSpeedBoostOpen(MsgArgs& args) {
  ShowTimer(FlyRewardType::Boost, args, "TimePanelProxy.OnSpeedBoostOpen");
}
