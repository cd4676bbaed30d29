/*
 * Keeps the loading window's bar and percentage in step with the last progress value received,
 * starting from 0 at each opening.
 */
#include "game/ui/StateWindows.h"

#include "game/core/Util.h"
#include "game/data/RefLanguage.h"

#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

void LoadingWindow::InitCtrl() {
  imgFill = Util::GetChildControl<eng::ui::Image>(&gameObject(), "Root/Bar/fill");
  txtProgress = Util::GetChildControl<eng::ui::Text>(&gameObject(), "Root/txtProgress");
}

void LoadingWindow::OnPreOpen() {
  progress = 0.0f;
  Refresh();
}

void LoadingWindow::InitMsg() { m_msgs.Listen(this, {{SendType::LoadingProgress, &LoadingWindow::OnLoadingProgress}}); }

void LoadingWindow::ClearMsg() { m_msgs.Clear(); }

void LoadingWindow::OnLoadingProgress(MsgArgs& args) {
  const float* value = MsgArg<float>(args, 0, "LoadingWindow.OnLoadingProgress");
  // A NaN would pass through std::clamp unchanged and has no meaningful rounding to a percentage,
  // so such a message leaves the last progress standing.
  if (!value || !std::isfinite(*value)) return;
  progress = std::clamp(*value, 0.0f, 1.0f);
  Refresh();
}

// Both controls are drawn from the one stored fraction: 0.426 fills 42.6% of the bar and reads
// 43%.
void LoadingWindow::Refresh() {
  if (imgFill) imgFill->setFillAmount(progress);
  if (txtProgress)
    txtProgress->setText(RefLanguage::GetValueParam("Loading {0}%", {static_cast<int>(std::lround(progress * 100.0f))}));
}
