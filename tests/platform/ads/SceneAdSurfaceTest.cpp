/*
 * Checks SceneAdSurface against real scene objects: it writes an advert's texts into the banner or
 * page, and takes the game over while the page is up. Showing the page sets the clock's scale to
 * zero and pauses the audio; hiding it, or destroying the surface, puts both back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestGame.h"
#include "platform/ads/SceneAdSurface.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiElement.h"

namespace bombo {
namespace {

// A banner strip and a page as a scene lays them out.
struct Surface : test::TestGame {
  // The scene is loaded first because its builder fills in the two pointers that the surface is
  // built from.
  Surface() {
    Load([this](Scene& scene) {
      banner = &scene.Create("Banner");
      page = &scene.Create("Page");
      for (SceneObject* holder : {banner, page})
        for (const char* name : {"Titular", "Texto"})
          holder->AddChild(name).AddUi().SetKind(UiKind::Text);
      SceneObject& close = page->AddChild("BtnCerrar");
      close.AddUi().SetKind(UiKind::Button);
    });
    // Not 1, so giving back the earlier scale can be told from resetting it to the default.
    game.Clock().SetScale(1.5f);
    surface = std::make_unique<SceneAdSurface>(game, *banner, *page);
  }
  SceneObject* banner = nullptr;
  SceneObject* page = nullptr;
  // Held by pointer so that a test can destroy the surface while the scene lives on.
  std::unique_ptr<SceneAdSurface> surface;
};

TEST(SceneAdSurface, ThePageStopsTheGameUntilItGoes) {
  Surface s;
  EXPECT_FALSE(s.page->ActiveSelf());
  int closes = 0;
  s.surface->ShowFullScreen({"Bombo", "Texto del anuncio"}, [&] { ++closes; });
  EXPECT_TRUE(s.page->ActiveSelf());
  EXPECT_EQ(s.page->Find("Titular")->Ui()->Text(), "Bombo");
  EXPECT_EQ(s.page->Find("Texto")->Ui()->Text(), "Texto del anuncio");
  EXPECT_FALSE(s.page->Find("BtnCerrar")->ActiveSelf());
  EXPECT_EQ(s.game.Clock().Scale(), 0.0f);
  EXPECT_TRUE(s.game.Audio().Paused());
  const double now = s.game.Clock().Now();
  s.driver.RunFrames(10);
  // Compared exactly: at scale zero, ten frames add nothing at all.
  EXPECT_EQ(s.game.Clock().Now(), now);

  EXPECT_FALSE(s.page->Find("BtnCerrar")->Ui()->Press());  // not offered yet
  s.surface->OfferClose();
  ASSERT_TRUE(s.page->Find("BtnCerrar")->Ui()->Press());
  EXPECT_EQ(closes, 1);
  s.surface->HideFullScreen();
  EXPECT_FALSE(s.page->ActiveSelf());
  EXPECT_EQ(s.game.Clock().Scale(), 1.5f);
  EXPECT_FALSE(s.game.Audio().Paused());
}

TEST(SceneAdSurface, GoingWithItsSceneGivesTheGameBack) {
  Surface s;
  s.surface->ShowFullScreen({"Bombo", ""}, [] {});
  // Destroyed with the page still up and no HideFullScreen before it.
  s.surface.reset();
  EXPECT_EQ(s.game.Clock().Scale(), 1.5f);
  EXPECT_FALSE(s.game.Audio().Paused());
  // Page and button are both made active so that the press gets through to whatever the surface
  // left on the button.
  s.page->SetActive(true);
  s.page->Find("BtnCerrar")->SetActive(true);
  EXPECT_TRUE(s.page->Find("BtnCerrar")->Ui()->Press());  // a press after it went does nothing
}

TEST(SceneAdSurface, TheBannerStripShowsItsAdvert) {
  Surface s;
  s.surface->ShowBanner({"Bombo", "Quince bolas"});
  EXPECT_TRUE(s.banner->ActiveSelf());
  EXPECT_EQ(s.banner->Find("Texto")->Ui()->Text(), "Quince bolas");
  s.surface->HideBanner();
  EXPECT_FALSE(s.banner->ActiveSelf());
}

}  // namespace
}  // namespace bombo
