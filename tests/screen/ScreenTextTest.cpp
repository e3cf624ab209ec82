/*
 * Checks in a running game that texts set by key follow the language. Each text is set through
 * Util once, then the language is switched and the text is read back, so the key has to be
 * remembered alongside the text. Destroyed and null texts are covered too.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/LangProxy.h"
#include "framework/LanguageMgr.h"
#include "framework/Util.h"
#include "harness/GameHarness.h"
#include "ui/LoadingWindow.h"
#include "ui/MainWindow.h"

namespace rw {
namespace {

using test::GameHarness;

constexpr int German = 15;

// Needs a running GameHarness, because the new text hangs under the main window.
engine::Text* MakeText(const char* name) {
  return engine::GameObject::Create(name, MainWindow::Instance()->transform())->AddComponent<engine::Text>();
}

TEST(ScreenTextTest, ALanguageChangeShowsEveryTextAgainInTheNewLanguage) {
  GameHarness game;
  engine::Text* unlock = MakeText("Unlock");
  engine::Text* level = MakeText("Level");
  engine::Text* missing = MakeText("Missing");
  Util::SetText(unlock, "Unlock");
  // The argument is kept with the key: after the switch the same 12 fills the German pattern and
  // gives "Stufe 12".
  Util::SetTextFormat(level, "LV {0}", {12});
  // A key with no entry is shown as it stands, in either language.
  Util::SetText(missing, "No such key");
  EXPECT_EQ(unlock->text, "Unlock");
  EXPECT_EQ(level->text, "LV 12");
  EXPECT_EQ(unlock->gameObject()->GetComponents<LangProxy>().size(), 1u);

  LanguageMgr::Instance().SwitchLanguage(German);
  EXPECT_EQ(unlock->text, "Freischalten");
  EXPECT_EQ(level->text, "Stufe 12");
  EXPECT_EQ(missing->text, "No such key");
  // A text placed by a template follows as well.
  engine::Text* title = Util::GetChildControl<engine::Text>(LoadingWindow::Instance()->gameObject(), "Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Wird geladen...");

  // A new key replaces the old one on the same text and proxy.
  Util::SetText(unlock, "Free");
  // German is still current, so the new key shows its German word at once, without another switch.
  EXPECT_EQ(unlock->text, "Gratis");
  LanguageMgr::Instance().SwitchLanguage(LanguageMgr::ChineseSimplified);
  EXPECT_EQ(unlock->text, "免费");
  EXPECT_EQ(level->text, "等级 12");
  EXPECT_EQ(unlock->gameObject()->GetComponents<LangProxy>().size(), 1u);
}

TEST(ScreenTextTest, ADestroyedTextNoLongerListensForLanguageChanges) {
  GameHarness game;
  engine::Text* gone = MakeText("Gone");
  engine::Text* kept = MakeText("Kept");
  Util::SetText(gone, "Unlock");
  Util::SetText(kept, "Unlock");
  engine::GameObject::Destroy(gone->gameObject());
  // Gives the destroyed object a frame to go before the switch reaches the remaining texts.
  game.Step();
  LanguageMgr::Instance().SwitchLanguage(German);
  EXPECT_EQ(kept->text, "Freischalten");
}

TEST(ScreenTextTest, AMissingTextIsIgnored) {
  GameHarness game;
  // Empties the log of start-up records, so one found below would come from the two null calls.
  game.log().Clear();
  Util::SetText(nullptr, "Unlock");
  Util::SetTextFormat(nullptr, "LV {0}", {1});
  EXPECT_TRUE(game.log().Records().empty());
}

}  // namespace
}  // namespace rw
