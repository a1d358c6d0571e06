// The defeat screen on a real track: each failure kind shows its text and
// picture, the retry hides the screen at once, and a restart from the start
// closes it with its animation, whose last event hides it.
#include <gtest/gtest.h>

#include <string>

#include "LevelUiTest.h"
#include "level/DefeatController.h"
#include "vehicle/CarInput.h"
#include "localization/GameTextsContainer.h"
#include "localization/SetText.h"
#include "localization/Texts.h"
#include "platform/animation/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DefeatControllerTest : public LevelUiTest {
protected:
    static DefeatController& Defeat() { return *Get<DefeatController>("Derrota"); }
    static std::string ShownText() { return Get<Text>("Derrota/Panel/Banner/Text")->text; }
    static std::string TableText(Texts::LanguageCode language, const std::string& key) {
        return GameTextsContainer::Instance->texts_->GetText(language, key);
    }
};

struct FailureCase {
    int kind;
    const char* picture;
};

class DefeatKind : public DefeatControllerTest, public ::testing::WithParamInterface<FailureCase> {};

// A lost cargo shows the level's own cargo (a pumpkin here), the others their kind's picture.
INSTANTIATE_TEST_SUITE_P(Kinds, DefeatKind,
                         ::testing::Values(FailureCase{0, "Pictures/Results/DefeatCrash"},
                                           FailureCase{1, "Pictures/Results/DefeatTimeUp"},
                                           FailureCase{2, "Pictures/Cargo/Pumpkin"}),
                         [](const auto& info) { return "kind" + std::to_string(info.param.kind); });

TEST_P(DefeatKind, ShowsItsTextAndPicture) {
    const FailureCase c = GetParam();
    const std::string key = "fallo_" + std::to_string(c.kind);
    OpenTrack([this](Quest& q) {
        q.cargoType = 2;
        q.idCharacter = 3;
        Pictures(general->cargamentosSprite, {"Pictures/Cargo/HayBale", "Pictures/Cargo/MilkCan", "Pictures/Cargo/Pumpkin"});
    });
    EXPECT_EQ(Defeat().image->sprite, Sprite::Load("Pictures/Friends/OttoSad")) << "set at level start";
    Gm().NotifyBroke(0, c.kind);
    Frames(1);
    EXPECT_TRUE(Shown("Derrota"));
    EXPECT_FALSE(Shown("HUD"));
    EXPECT_EQ(Get<SetText>("Derrota/Panel/Banner/Text")->textCode, key);
    EXPECT_EQ(ShownText(), TableText(Texts::LanguageCode::EN, key));
    EXPECT_EQ(Defeat().tipoFallo->sprite, Sprite::Load(c.picture));
    EXPECT_EQ(Defeat().textImageFallo->sprite, Sprite::Load("Pictures/Results/DefeatBanner"));

    general->language_ = Texts::LanguageCode::DE;
    Frames(1);
    EXPECT_EQ(ShownText(), TableText(Texts::LanguageCode::DE, key)) << "the text follows the language in use";
}

TEST_F(DefeatControllerTest, TheRetryHidesTheScreenAtOnceAndPlaysOn) {
    OpenTrack();
    Gm().NotifyBroke(0, 0);
    Frames(30);
    Tap({640, 360 - 36 - 225});  // try again, in the middle of the screen's bottom row
    EXPECT_FALSE(Shown("Derrota"));
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_TRUE(Gm().CanLose());
    EXPECT_FALSE(Get<CarInput>("HUD/Pedales")->locked);
}

TEST_F(DefeatControllerTest, ARestartFromTheStartClosesTheScreenWithItsAnimation) {
    OpenTrack();
    Gm().NotifyBroke(0, 1);
    Frames(30);
    Tap({640 - 290, 360 - 36 - 225});  // restart level, left in the bottom row
    EXPECT_TRUE(Shown("Derrota")) << "the closing animation plays first";
    EXPECT_EQ(Get<Animator>("Derrota")->currentState(), "Closing");
    EXPECT_TRUE(Shown("HUD"));
    ASSERT_TRUE(RunUntil([] { return !Shown("Derrota"); }, 0.5f)) << "its last event hides the screen";
    EXPECT_EQ(Gm().checkPointnum, 0);
}

// A failure while the screen still plays its closing animation (the restarted run failing
// at once) shows it anew from its opening: the closing animation's last event must not
// hide the screen that now reports the second failure.
TEST_F(DefeatControllerTest, AFailureWhileTheScreenClosesShowsItAnew) {
    OpenTrack();
    Gm().NotifyBroke(0, 1);
    Frames(30);
    Gm().ResetToInitialPoint();  // the screen plays its closing animation
    Frames(3);
    ASSERT_EQ(Get<Animator>("Derrota")->currentState(), "Closing");
    Gm().NotifyBroke(0, 0);
    EXPECT_EQ(Get<Animator>("Derrota")->currentState(), "Open") << "opened from the start";
    Frames(60);  // well past the end of the closing animation
    EXPECT_TRUE(Shown("Derrota")) << "the second failure's screen stays up";
    EXPECT_EQ(Get<Animator>("Derrota")->currentState(), "Shown");
    EXPECT_FALSE(Shown("HUD"));
    EXPECT_FALSE(Gm().CanWin());
}

TEST_F(DefeatControllerTest, EscapeIsTheWayBackToTheMapButNotWhileTheScreenCloses) {
    OpenTrack();
    Gm().NotifyBroke(0, 1);
    Frames(30);
    Gm().ResetToInitialPoint();  // the screen plays its closing animation
    ASSERT_TRUE(Shown("Derrota"));
    Input::PressKey(KeyCode::Escape);
    Input::ReleaseKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level41") << "a closing screen is no way out";
    EXPECT_TRUE(Shown("HUD/Pause")) << "the level is back, and its Escape pauses it";
    Input::PressKey(KeyCode::Escape);
    Input::ReleaseKey(KeyCode::Escape);
    Frames(2);
    ASSERT_TRUE(RunUntil([] { return !Shown("Derrota"); }, 0.5f));
    Frames(30);

    Gm().NotifyBroke(0, 0);
    Frames(30);
    ASSERT_TRUE(Shown("Derrota"));
    Input::PressKey(KeyCode::Escape);
    Input::ReleaseKey(KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MenuPrincipal") << "Escape leaves for the map";
}
