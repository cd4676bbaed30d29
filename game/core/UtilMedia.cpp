// The helpers of Util that fill interface elements: they need the interface toolkit and the picture loader,
// so they stand apart from the model's helpers.
#include "game/core/Util.h"

#include "game/core/LocalAssetMgr.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Graphic.h"

namespace Util {

void SetTextFormat(eng::ui::Text* text, std::string_view str, std::initializer_list<eng::text::Arg> objs) {
  if (!text) return;
  std::string failure;
  if (auto formatted = eng::text::tryFormat(str, objs, &failure)) {
    text->setText(std::move(*formatted));
    return;
  }
  eng::log::error("SetTextFormat \"" + std::string(str) + "\": " + failure);
  text->setText(std::string(str));
}

void SetText(eng::ui::Text* text, float value) {
  if (text) text->setText(eng::text::toString(value));
}

void SetText(eng::ui::Text* text, int year, int month, int day) {
  if (text) text->setText(eng::text::format("{0}-{1}-{2}", {year, month, day}));
}

void SetSprite(eng::ui::Image* image, std::string_view spriteName, std::string_view atlasName, bool setNative) {
  if (!image) return;
  if (!LocalAssetMgr::Instance().Load_UISprite(atlasName, spriteName)) {
    eng::log::error("Sprite is null " + std::string(atlasName) + "/" + std::string(spriteName));
    image->setSprite(std::string(atlasName), {});
    return;
  }
  image->setSprite(std::string(atlasName), std::string(spriteName));
  if (setNative) image->setNativeSize();
}

} // namespace Util
