/*
 * Steps a whole game with its interface and follows which windows are open as the game state
 * changes. Start-up leads from the loading window to the main state, then direct SwitchState calls
 * walk through the remaining states, with the open list compared after each one.
 */
#include "game/app/GameStateMgr.h"

#include "game/ui/StateWindows.h"
#include "game/ui/WindowMgr.h"

#include "engine/ui/UiSystem.h"

#include "GameFixture.h"

namespace {

class GameStateWindowsTest : public GameTest {
protected:
  GameStateWindowsTest() : GameTest(1.0f / 60.0f) {}
  void SetUp() override {
    // The interface's state is reset here and again after teardown, so windows from one test do
    // not reach the next.
    GameTest::SetUp();
    eng::ui::resetForTests();
  }
  void TearDown() override {
    GameTest::TearDown();
    eng::ui::resetForTests();
  }
};

TEST_F(GameStateWindowsTest, TheLoadingWindowOpensForTheStartUpAndClosesOnTheMainState) {
  StartGame();
  // The tables load within the first frame: it already ends in the main state, the loading window closed.
  app.step();
  ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  const LoadingWindow* loading = LoadingWindow::Instance();
  ASSERT_NE(loading, nullptr) << "the loading window was opened";
  // Closing keeps the window object: Instance() still returns it, with its game object inactive.
  EXPECT_FALSE(loading->HasOpen());
  EXPECT_FALSE(loading->gameObject().activeSelf());
  EXPECT_EQ(WindowMgr::Instance().OpenList(), (std::vector<std::string>{"MainWindow", "TopDataWindow"}));
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);

  // Each state closes what the last one opened.
  GameStateMgr::Instance().SwitchState(GameState::Battle);
  // Comparing the whole list also proves that MainWindow and TopDataWindow have closed.
  EXPECT_EQ(WindowMgr::Instance().OpenList(), std::vector<std::string>{"BattleWindow"});
  GameStateMgr::Instance().SwitchState(GameState::GameOver);
  EXPECT_EQ(WindowMgr::Instance().OpenList(), std::vector<std::string>{"GameOverWindow"});
  GameStateMgr::Instance().SwitchState(GameState::None);
  EXPECT_TRUE(WindowMgr::Instance().OpenList().empty());
}

} // namespace
