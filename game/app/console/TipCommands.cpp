// The commands of the tips: the timers, the guides, and the icons of the HUD's tip strip, opened and their
// windows answered with presses, as the player does.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/features/AdPlacement.h"
#include "game/features/TipMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/GoldItemWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/TipWindows.h"
#include "game/ui/UiDriver.h"
#include "game/ui/WindowMgr.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using Args = DevConsole::Args;
using console::Amount;
using console::Exact;
using console::Wallet;

std::string TipTypeName(TipType type) {
  switch (type) {
    case TipType::Guide: return "Guide";
    case TipType::News: return "News";
    case TipType::Gift: return "Gift";
  }
  return std::to_string(static_cast<int>(type));
}

// The icons the tip strip shows, top to bottom as the player sees them.
std::vector<const TipBtnView*> ShownIcons() {
  std::vector<const TipBtnView*> shown;
  const auto* hud = dynamic_cast<const MainWindow*>(WindowMgr::Instance().FindWindow("MainWindow"));
  const TipPanelProxy* strip = hud && hud->TopPanel() ? hud->TopPanel()->TipPanel() : nullptr;
  if (!strip) return shown;
  for (const auto& view : strip->ViewList())
    if (view->IsShow()) shown.push_back(view.get());
  std::sort(shown.begin(), shown.end(), [](const TipBtnView* a, const TipBtnView* b) {
    return a->ItemGO().transform().siblingIndex() < b->ItemGO().transform().siblingIndex();
  });
  return shown;
}

std::string IconPath(const TipBtnView& icon) { return "Root/Top/LeftPanel/Tip/" + icon.ItemGO().name() + "/BtnInformation"; }

// The window an icon's tip opens.
std::string_view WindowOf(const TipInfo& tip) {
  switch (tip.tipType) {
    case TipType::Guide: return "TipGuideWindow";
    case TipType::News: return "TipNewsWindow";
    case TipType::Gift: break;
  }
  const auto& gift = static_cast<const TipGiftInfo&>(tip);
  return gift.refTipGift->TipGiftType == TipGiftType::GoldProduct ? "GoldItemWindow" : "TipGiftWindow";
}

// A press as a finger gives it; a refused one prints why.
bool PressIn(DevConsole& console, std::string_view window, std::string_view path) {
  const UiDriver::PressResult result = UiDriver::PressWindowChild(window, path);
  if (!result.pressed) console.Out() << "press refused: " << result.line << "\n";
  return result.pressed;
}

// Frames while the window plays its opening or closing animation: an opening window's buttons take presses
// only once it has played, and a closing one covers the HUD until it has gone.
bool PlayWindowAnimation(DevConsole& console, std::string_view window) {
  BaseWindow* played = WindowMgr::Instance().FindWindow(window);
  const float animTime = played ? played->windowInfo().animTime : 0.0f;
  return console.RunFrames(static_cast<std::int64_t>(std::ceil(animTime / console.FrameSeconds())) + 1);
}

// A press that answers a window and closes it, and the frames of its closing.
bool PressAndClose(DevConsole& console, std::string_view window, std::string_view path) {
  return PressIn(console, window, path) && PlayWindowAnimation(console, window);
}

void Tips(DevConsole& console, const Args&) {
  const TipMgr& tips = TipMgr::Instance();
  const TipGift& gift = tips.tipGift;
  console.Out() << "gift: " << gift.curShowCount << "/" << gift.maxShowCount << " out, next gift in "
                << Exact(gift.giftTime - gift.curTime) << " s, next chest in "
                << Exact(gift.goldTime - gift.curGoldTime) << " s\n";
  const TipGuide& guide = tips.tipGuide;
  console.Out() << "guide: " << guide.curShowCount << "/" << guide.maxShowCount << " out, next in "
                << Exact(TipGuide::randomTime - guide.curRandomTime) << " s\n";
  for (const auto& info : guide.infoList) {
    const auto& item = static_cast<const TipGuideInfo&>(*info);
    console.Out() << "  guide " << item.refTipGuide->Index << " " << EnumName(item.refTipGuide->TipGuideType)
                  << (item.IsShow() ? "" : " dismissed") << (item.canUse ? " ready" : "") << " opened "
                  << item.ShowCount() << "\n";
  }
  console.Out() << "news: never offered\n";
  const auto shown = ShownIcons();
  for (std::size_t i = 0; i < shown.size(); ++i)
    console.Out() << "icon " << i << ": " << TipTypeName(shown[i]->Tip()->tipType) << " "
                  << shown[i]->Tip()->GetIconStr(true, FactoryMgr::Instance().CurFactoryID()) << " (press MainWindow "
                  << IconPath(*shown[i]) << ")\n";
}

// A cash gift's window: collected as it is once its button shows, or ten times after a rewarded
// advertisement "TipGift"; without that reward the window is closed and the gift goes with it.
void AnswerGift(DevConsole& console, bool withAd) {
  constexpr std::string_view kWindow = "TipGiftWindow";
  const double reward = TipGiftWindow::Instance()->Reward();
  if (!withAd) {
    const eng::GameObject* ok = UiDriver::FindWindowChild(kWindow, "Root/BG/btnOK").element;
    for (float waited = 0.0f; ok && !ok->activeInHierarchy() && waited <= TipGiftWindow::OK_DELAY; waited += console.FrameSeconds())
      if (!console.RunFrames(1)) return;
    if (PressAndClose(console, kWindow, "Root/BG/btnOK"))
      console.Out() << "gift collected: " << Amount(reward) << " cash, " << Wallet() << "\n";
    return;
  }
  if (const Refusal refusal = RewardADRefusal(); refusal != Refusal::None) {
    console::PrintRefusal(console, "gift", refusal);
    PressAndClose(console, kWindow, "Root/BG/btnClose");
    return;
  }
  if (!PressIn(console, kWindow, "Root/BG/btnAD")) return;
  if (WatchRewardAD(console, "gift", [kWindow] { return !WindowMgr::Instance().IsOpen(kWindow); })) {
    PlayWindowAnimation(console, kWindow);
    console.Out() << "gift collected: " << Amount(reward * TipGiftWindow::adMul) << " cash, " << Wallet() << "\n";
  } else {
    PressAndClose(console, kWindow, "Root/BG/btnClose");
  }
}

// Pressing a tip icon and answering its window as the player does: a guide's window is read and closed, a
// cash gift collected (ten times after a rewarded advertisement "TipGift"); a treasure chest's window is
// left open, where its button sells it.
void Tip(DevConsole& console, const Args& args) {
  const std::string wrong = args[0] != "open" ? args[0] : args.size() == 3 && args[2] != "ad" ? args[2] : "";
  if (!wrong.empty()) {
    console.Out() << "tip open <icon>|chest [ad], not \"" << wrong << "\"\n";
    return;
  }
  const auto shown = ShownIcons();
  std::optional<int> icon;
  if (args[1] == "chest") {
    // The first treasure chest of the strip, wherever it stands.
    for (std::size_t i = 0; i < shown.size() && !icon; ++i)
      if (WindowOf(*shown[i]->Tip()) == "GoldItemWindow") icon = static_cast<int>(i);
    if (!icon) {
      console.Out() << "no treasure chest among the tip icons\n";
      return;
    }
  } else if (!(icon = console.ReadInt(args[1], "icon"))) {
    return;
  }
  if (*icon < 0 || static_cast<std::size_t>(*icon) >= shown.size()) {
    console.Out() << "no tip icon " << *icon << "\n";
    return;
  }
  const TipInfo& tip = *shown[static_cast<std::size_t>(*icon)]->Tip();
  const std::string type = TipTypeName(tip.tipType);
  const std::string_view window = WindowOf(tip);
  if (!PressIn(console, "MainWindow", IconPath(*shown[static_cast<std::size_t>(*icon)]))) return;
  if (!WindowMgr::Instance().IsOpen(window)) {
    console.Out() << window << " did not open\n";
    return;
  }
  if (!PlayWindowAnimation(console, window)) return;
  if (window == "TipGiftWindow") return AnswerGift(console, args.size() == 3);
  if (window == "GoldItemWindow") {
    console.Out() << "treasure chest worth " << Amount(GoldItemWindow::Instance()->Reward())
                  << ": press GoldItemWindow Root/btnOK to sell it\n";
    return;
  }
  if (PressAndClose(console, window, "Root/BG/btnClose")) console.Out() << type << " tip opened and closed\n";
}

} // namespace

void AddTipCommands(DevConsole& console) {
  console.Add({"tips", "", "the tip timers, the guides and the icons of the tip strip", 0, 0, Tips});
  console.Add({"tip", "open <icon>|chest [ad]",
               "press a tip icon (chest: the first treasure chest) and answer its window (a gift: collect, ten "
               "times with ad; a chest: its window opens)",
               2, 3, Tip});
}
