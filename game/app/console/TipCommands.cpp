// The commands of the tips: the timers, the guides, and the icons of the tip strip opened as the player
// opens them.
#include "game/app/console/ConsoleAreas.h"
#include "game/app/console/ConsoleText.h"
#include "game/app/console/DevConsole.h"
#include "game/core/MsgSubscriptions.h"
#include "game/features/TipMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/GoldItemWindow.h"
#include "game/ui/WindowMgr.h"

#include <optional>
#include <ostream>
#include <vector>

namespace {

using Args = DevConsole::Args;
using console::Amount;
using console::Exact;
using console::Wallet;

// The tip strip of the HUD as the console sees it: the tips announced and not yet opened, in order.
struct TipStrip {
  std::vector<TipInfo*> shown;
  MsgSubscriptions msgs;
  void OnShowTip(MsgArgs& args) {
    if (TipInfo* const* tip = MsgArg<TipInfo*>(args, 0, "console tip strip")) shown.push_back(*tip);
  }
  static TipStrip& Instance() {
    static TipStrip strip;
    return strip;
  }
};

constexpr float kTipGiftAdMul = 10.0f;

std::string TipTypeName(TipType type) {
  switch (type) {
    case TipType::Guide: return "Guide";
    case TipType::News: return "News";
    case TipType::Gift: return "Gift";
  }
  return std::to_string(static_cast<int>(type));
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
  const auto& shown = TipStrip::Instance().shown;
  for (std::size_t i = 0; i < shown.size(); ++i)
    console.Out() << "icon " << i << ": " << TipTypeName(shown[i]->tipType) << " "
                  << shown[i]->GetIconStr(true, FactoryMgr::Instance().CurFactoryID()) << "\n";
}

// Opening a tip icon and closing its window: a guide is dismissed, a cash gift paid (ten times after a
// rewarded advertisement "TipGift"); a treasure chest opens its own window, where it is sold.
void Tip(DevConsole& console, const Args& args) {
  const std::string wrong = args[0] != "open" ? args[0] : args.size() == 3 && args[2] != "ad" ? args[2] : "";
  if (!wrong.empty()) {
    console.Out() << "tip open <icon>|chest [ad], not \"" << wrong << "\"\n";
    return;
  }
  auto& shown = TipStrip::Instance().shown;
  std::optional<int> icon;
  if (args[1] == "chest") {
    // The first treasure chest of the strip, wherever it stands.
    for (std::size_t i = 0; i < shown.size() && !icon; ++i)
      if (const auto* g = dynamic_cast<const TipGiftInfo*>(shown[i]); g && g->refTipGift->TipGiftType == TipGiftType::GoldProduct)
        icon = static_cast<int>(i);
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
  TipInfo* tip = shown[static_cast<std::size_t>(*icon)];
  shown.erase(shown.begin() + *icon);
  auto* gift = dynamic_cast<TipGiftInfo*>(tip);
  if (!gift) {
    tip->Click();
    tip->Recycle();
    console.Out() << TipTypeName(tip->tipType) << " tip opened and closed\n";
    return;
  }
  if (gift->refTipGift->TipGiftType != TipGiftType::Cash) {
    GoldItemWindow* window = GoldItemWindow::Instance();
    if (!window) {
      tip->Recycle();
      console.Out() << "the treasure chest window is missing; the chest is gone\n";
      return;
    }
    window->OpenWindow(gift, FactoryMgr::Instance().CurFactoryID());
    console.Out() << "treasure chest worth " << Amount(window->Reward())
                  << ": press GoldItemWindow Root/btnOK to sell it\n";
    return;
  }
  const double reward = gift->GetRewardCount();
  std::ostream& out = console.Out();
  const auto collect = [gift, reward, &out](float mul) {
    CurrencyMgr::Instance().AddCoin(reward * mul);
    gift->Recycle();
    out << "gift collected: " << Amount(reward * mul) << " cash, " << Wallet() << "\n";
  };
  if (args.size() < 3) return collect(1.0f);
  // Without the advertisement's reward the window is closed and the gift goes with it.
  if (!PlayRewardAD(console, "TipGift", "gift", [collect] { collect(kTipGiftAdMul); })) gift->Recycle();
}

} // namespace

void AddTipCommands(DevConsole& console) {
  TipStrip& strip = TipStrip::Instance();
  strip.shown.clear();
  strip.msgs.Listen(&strip, {{SendType::ShowTip, &TipStrip::OnShowTip}});
  console.Add({"tips", "", "the tip timers, the guides and the icons shown", 0, 0, Tips});
  console.Add({"tip", "open <icon>|chest [ad]",
               "open a tip icon (chest: the first treasure chest) and close its window (a gift: collect, ten times "
               "with ad; a chest: its window opens)",
               2, 3, Tip});
}
