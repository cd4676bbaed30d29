// Tips: small offers that pop up on the HUD while the player plays. Guide tips point to a feature, gift
// tips give cash (ten times with an advertisement) or a treasure chest to sell, news tips are never
// offered. Each group runs its timers on frame time and announces a tip with the ShowTip message.
#pragma once

#include "game/core/MsgSubscriptions.h"
#include "game/core/Send.h"
#include "game/core/Singleton.h"
#include "game/core/UiSprites.h"
#include "game/data/RefTables.h"

#include <memory>
#include <string>
#include <vector>

enum class TipType : std::int32_t { Guide = 0, News = 1, Gift = 2 };

class TipGroup;
class TipGift;
class TipGuide;
class TipNews;

class TipInfo {
public:
  virtual ~TipInfo() = default;
  void Init(TipType type) { tipType = type; }

  virtual void Use() { canUse = false; }
  virtual void Recycle() { canUse = true; }
  virtual void m_Update() {}
  virtual void Reset() { canUse = true; }
  virtual std::string GetIconStr(bool isBtnIcon, int factoryID) const;
  virtual bool IsCanReset() const { return false; }
  virtual bool IsShowTip() const { return canUse; }
  virtual void Click() {}

  static std::string GetSaveKey(std::string_view key, int id);

  TipType tipType = TipType::Guide;
  bool canUse = true;
};

class TipGuideInfo : public TipInfo {
public:
  TipGuideInfo(TipGuide& group, const RefTipGuide& row);
  void Use() override;
  void Recycle() override;
  void m_Update() override;
  void Reset() override;
  std::string GetIconStr(bool isBtnIcon, int factoryID) const override;
  bool IsCanReset() const override { return m_showCount < 2; }
  bool IsShowTip() const override { return m_isShow; }
  void Click() override;

  int ShowCount() const { return m_showCount; }
  bool IsShow() const { return m_isShow; }

  TipGuide* tipGuide;
  const RefTipGuide* refTipGuide;
  float curTime = 0.0f;

private:
  void SetShowCount(int value);  // saved
  void SetIsShow(bool value);    // saved
  int m_showCount = 0;
  bool m_isShow = true;
};

class TipNewsInfo : public TipInfo {
public:
  TipNewsInfo(TipNews& group, const RefTipNews& row);
  void Recycle() override;
  void Reset() override;
  std::string GetIconStr(bool, int) const override { return std::string(UiSprites::TipNews); }
  bool IsCanReset() const override { return m_showCount < 2; }
  bool IsShowTip() const override { return m_isShow; }
  void Click() override;

  TipNews* tipNews;
  const RefTipNews* refTipNews;

private:
  void SetShowCount(int value);
  void SetIsShow(bool value);
  int m_showCount = 0;
  bool m_isShow = true;
};

class TipGiftInfo : public TipInfo {
public:
  TipGiftInfo(TipGift& group, const RefTipGift& row);
  void Use() override {}
  void Recycle() override;
  std::string GetIconStr(bool isBtnIcon, int factoryID) const override;
  // What the gift is worth now: income × a random 10…29 × 3 for a chest, × 0.3 for cash.
  double GetRewardCount() const;

  TipGift* tipGift;
  const RefTipGift* refTipGift;
};

class TipGroup {
public:
  virtual ~TipGroup() = default;
  virtual void Init() {
    InitDic();
    InitMsg();
  }
  virtual void Clear() { ClearMsg(); }
  virtual void InitMsg() {}
  void ClearMsg() { m_msgs.Clear(); }
  virtual void InitDic() = 0;
  virtual void m_Update() {}
  virtual void RandomTip();
  virtual void ChangeShowCount(int count) { curShowCount += count; }

  std::vector<std::unique_ptr<TipInfo>> infoList;
  int curShowCount = 0;
  int maxShowCount = 2;

protected:
  MsgSubscriptions m_msgs;
};

class TipGift : public TipGroup {
public:
  void InitDic() override;
  void m_Update() override;
  void RandomTip() override;
  void RandomGold();
  void ChangeShowCount(int count) override;
  TipGiftInfo* GetGiftTip(TipGiftType type) const;

  float curTime = 0.0f, giftTime = 0.0f;
  static constexpr float baseGiftTime = 120.0f;
  float curGoldTime = 0.0f, goldTime = 0.0f;
  static constexpr float baseGoldTime = 180.0f;
  bool firstGift = true;
};

class TipGuide : public TipGroup {
public:
  void InitMsg() override;
  void InitDic() override;
  void m_Update() override;
  bool IsCanShow() const;
  static bool CheckCanUse(const TipGuideInfo& info);

  float curRandomTime = 0.0f;
  static constexpr float randomTime = 120.0f;
  TipGuideInfo* lastGuideInfo = nullptr;

private:
  void OnTryResetTipGuide(MsgArgs& args);
};

class TipNews : public TipGroup {
public:
  void Init() override;
  void InitMsg() override;
  void InitDic() override;
  // No per-frame step: news tips are offered only if TipMgr::CanShowNews, which is never.
  void RandomTip() override;

  float curTime = 0.0f;
  static constexpr float spawnTime = 180.0f;

private:
  void OnTryResetTipNew(MsgArgs& args);
};

class TipMgr : public Singleton<TipMgr> {
public:
  void Init();
  void Clear();
  void InitMsg();
  void ClearMsg();
  // Each frame of play: the gift, guide and news groups.
  void Update();
  static bool CanShowNews() { return false; }

  TipGift tipGift;
  TipGuide tipGuide;
  TipNews tipNews;

private:
  friend class Singleton<TipMgr>;
  TipMgr() = default;
  void FloorUpgrade(MsgArgs&) {}
  void UpgradeRefresh(MsgArgs&) {}

  MsgSubscriptions m_msgs;
};
