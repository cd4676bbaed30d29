/*
 * Checks that a text label with a proxy shows its key in the current language and follows language
 * changes. The fixture loads a two-row table into RefLanguage's map, and TextWithProxy builds a
 * label whose proxy has a key of its own or an empty one. The tests then switch
 * RefLanguage::CurLang and read the label back, while Send's handler count for LangChange tells
 * how many proxies are listening. The language is shared state, so both tests end by setting it to
 * English.
 */
#include "game/ui/LangProxy.h"

#include "game/data/D2TableMgr.h"
#include "game/data/RefDataMgr.h"
#include "game/data/RefLanguage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include "../../engine/scene/SceneFixture.h"

namespace {

class LangProxyTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    RefDataMgr::ClearAllTables();
    const std::string_view table = "free text\nKey\tCN\nTwo\\nWords\t两个\\n词\nPlay\t开始\n";
    D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", table, 2, 3));
  }
  void TearDown() override {
    RefDataMgr::ClearAllTables();
    SceneTest::TearDown();
  }
  // A text object with a proxy; the proxy's creation step runs when the object is made active.
  static eng::ui::Text& TextWithProxy(const std::string& text, const std::string& key) {
    eng::GameObject& go = eng::GameObject::create("Label");
    go.setActive(false);
    eng::ui::Text& label = go.addComponent<eng::ui::Text>();
    label.setText(text);
    // The key has to be set while the object is still inactive, since the creation step reads it.
    // When empty, the label's own text serves as the key.
    go.addComponent<LangProxy>().key = key;
    go.setActive(true);
    return label;
  }
};

TEST_F(LangProxyTest, ShowsItsKeyInTheLanguageAndAgainOnEachChange) {
  eng::ui::Text& own = TextWithProxy("Two\\nWords", "");
  eng::ui::Text& keyed = TextWithProxy("placeholder", "Play");
  EXPECT_EQ(own.text(), "Two\nWords");
  EXPECT_EQ(keyed.text(), "Play");
  RefLanguage::CurLang(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(own.text(), "两个\n词");
  EXPECT_EQ(keyed.text(), "开始");
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 2u);
  RefLanguage::CurLang(SystemLanguage::English);
}

TEST_F(LangProxyTest, ADestroyedProxyIsNoLongerCalledAndOneWithoutTextDoesNothing) {
  eng::ui::Text& label = TextWithProxy("Play", "");
  eng::GameObject::destroy(label.gameObject());
  // The count is read after a frame has run, when the destruction has taken effect.
  frame();
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 0u);
  RefLanguage::CurLang(SystemLanguage::ChineseSimplified);

  eng::GameObject& bare = eng::GameObject::create("NoText");
  // This object is active already, so the proxy is created at once, finds no text and registers no
  // handler.
  bare.addComponent<LangProxy>();
  EXPECT_EQ(Send::Instance().HandlerCount(SendType::LangChange), 0u);
  RefLanguage::CurLang(SystemLanguage::English);
}

} // namespace
