// The first launch on an empty store: the splash, the overlay that holds the
// chain back, the new friend's introduction, the phone ringing (its caption level) and 2 s later
// the quests announced one at a time, each saved Unlocked as it shows.
#include "menus/MenuFixture.h"

#include <algorithm>
#include <cmath>

#include "localization/SetText.h"
#include "menus/LevelButton.h"
#include "menus/NotifQuest.h"
#include "platform/object/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class FirstLaunch : public MenuFixture {
protected:
    static std::vector<NotifQuest*> Notifications() { return GameObject::FindObjectsOfType<NotifQuest>(); }
    static bool PhoneRinging() { return Get<Button>("Canvas/Hud/Phone")->interactable; }
    // How far the object at `path` leans from level on the screen, in degrees.
    static float TiltOf(const std::string& path) {
        const float z = std::fmod(std::fabs(At(path)->transform()->eulerAngles().z), 360.f);
        return std::min(z, 360.f - z);
    }
};

TEST_F(FirstLaunch, TheChainWaitsForTheSplashThenIntroducesTheFriendThenAnnouncesTheQuest) {
    Launch();
    EXPECT_TRUE(Manager()->fromSplash);
    EXPECT_TRUE(Shown("Canvas/Splash"));
    EXPECT_FALSE(Shown("Canvas/Hud")) << "the menu's buttons wait for the splash";
    EXPECT_TRUE(Menu()->splashAS) << "the splash music plays";
    Seconds(2);
    EXPECT_FALSE(Shown("Canvas/NewFriend")) << "nothing before the overlay has ended";
    EXPECT_EQ(Stored("Level0"), 1) << "announced quests wait as Pending";

    Seconds(1.2f);
    EXPECT_FALSE(Manager()->fromSplash);
    EXPECT_FALSE(Shown("Canvas/Splash"));
    EXPECT_TRUE(Shown("Canvas/Hud"));
    ASSERT_TRUE(Shown("Canvas/NewFriend")) << "a friend met for the first time comes first";
    EXPECT_FALSE(Manager()->newCharacter);
    EXPECT_EQ(Get<Image>("Canvas/NewFriend/Box/Portrait")->sprite, Sprite::Load("Pictures/Friends/RosaSquare"));
    EXPECT_THAT(Get<Text>("Canvas/NewFriend/Box/Speech")->text, ::testing::StartsWith("Hello there! I'm Rosa"));
    EXPECT_EQ(Get<SetText>("Canvas/NewFriend/Box/Answer/Label")->textCode, "respuesta_0");
    EXPECT_FALSE(PhoneRinging());
    EXPECT_TRUE(Notifications().empty());

    Click("Canvas/NewFriend/Box/Answer");
    EXPECT_FALSE(Shown("Canvas/NewFriend"));
    EXPECT_TRUE(PhoneRinging()) << "closing the introduction rings the phone";
    float phoneTilt = 0, captionTilt = 0;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        phoneTilt = std::max(phoneTilt, TiltOf("Canvas/Hud/Phone"));
        captionTilt = std::max(captionTilt, TiltOf("Canvas/Hud/PhoneCaption/Text"));
    }
    EXPECT_GT(phoneTilt, 5.f) << "the ringing shakes the phone";
    EXPECT_LT(captionTilt, 0.01f) << "its caption stays level";
    Seconds(1.6f);
    EXPECT_TRUE(Notifications().empty()) << "the quests show 2 s after the ring";
    EXPECT_EQ(Stored("Level0"), 1);

    Seconds(0.3f);
    ASSERT_EQ(Notifications().size(), 1u);
    NotifQuest* shown = Notifications()[0];
    EXPECT_EQ(shown->questId(), "Level0");
    EXPECT_EQ(Stored("Level0"), 2) << "saved Unlocked the moment it shows";
    EXPECT_FALSE(PhoneRinging());
    EXPECT_TRUE(Shown("Canvas/Hud/TasksButton/Badge"));
    EXPECT_EQ(shown->phoneNotifFace->sprite, Sprite::Load("Pictures/Friends/RosaFace"));
    EXPECT_EQ(shown->questText->textCode, "m_0");
    EXPECT_THAT(shown->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text,
                ::testing::StartsWith("Hay bales to haul!"));
    EXPECT_TRUE(Shown("Canvas/Map/Pin0")) << "the announced quest's pin is on the map";
    EXPECT_EQ(Menu()->questButtons[0]->questId, "Level0");

    Seconds(10.5f);
    EXPECT_TRUE(Notifications().empty()) << "a notification left alone closes after its life time";
    EXPECT_FALSE(PhoneRinging()) << "nothing more waits: the phone is inert";
    EXPECT_TRUE(Shown("Canvas/Hud/Phone"));
}

TEST_F(FirstLaunch, TwoWaitingQuestsShowOneAtATimeAndTheSecondWithoutAMapRefresh) {
    // Rosa's first two jobs done: Bruno's first (a new friend) and Rosa's third wait.
    PlayerPrefs::SetInt("Level0", 3);
    PlayerPrefs::SetInt("Level1", 3);
    PlayerPrefs::SetInt("Rosa", 2);
    Launch();
    PastSplash();
    ASSERT_TRUE(Shown("Canvas/NewFriend"));
    EXPECT_EQ(Get<Image>("Canvas/NewFriend/Box/Portrait")->sprite, Sprite::Load("Pictures/Friends/BrunoSquare"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/NewFriend")) << "Escape closes the introduction";
    Seconds(2.1f);

    ASSERT_EQ(Notifications().size(), 1u) << "one at a time";
    EXPECT_EQ(Notifications()[0]->questId(), "Level2");
    EXPECT_EQ(Stored("Level2"), 2);
    EXPECT_EQ(Stored("Level3"), 1);
    EXPECT_TRUE(Shown("Canvas/Map/Pin1"));
    EXPECT_FALSE(Shown("Canvas/Map/Pin0")) << "Rosa has nothing playable yet";

    Click(Notifications()[0]->transform()->Find("Close")->gameObject());
    Seconds(0.4f);
    ASSERT_EQ(Notifications().size(), 1u);
    EXPECT_EQ(Notifications()[0]->questId(), "Level3");
    EXPECT_EQ(Stored("Level3"), 2);
    EXPECT_FALSE(Shown("Canvas/Map/Pin0")) << "the map is refreshed at the next start of the menu";
    Seconds(10.5f);
    EXPECT_TRUE(Notifications().empty());
    EXPECT_FALSE(PhoneRinging());
}

// What a player who only ever presses Escape gets: the introduction and the
// notification close, and the announced quest stays playable.
TEST_F(FirstLaunch, EscapeEveryThreeSecondsStillLeavesTheFirstQuestUnlocked) {
    Launch();
    for (int i = 0; i < 13; ++i) {
        Seconds(3);
        Key(KeyCode::Escape);
    }
    EXPECT_EQ(Stored("Level0"), 2);
    EXPECT_EQ(Scene(), "MenuPrincipal");
}

// The notification's life time counts only while the player can see it: a
// panel opened over it holds the count until it is closed again.
TEST_F(FirstLaunch, ANotificationUnderAPanelWaitsForThePanelToClose) {
    for (const char* button : {"Canvas/Hud/FriendsButton", "Canvas/Hud/SettingsButton"}) {
        SCOPED_TRACE(button);
        TearDown();
        SetUp();
        Launch();
        PastSplash();
        Click("Canvas/NewFriend/Box/Answer");
        Seconds(2.1f);
        ASSERT_EQ(Notifications().size(), 1u);
        Seconds(3);
        Click(button);
        Seconds(15);
        EXPECT_EQ(Notifications().size(), 1u) << "still waiting under the panel";
        Key(KeyCode::Escape);
        Seconds(0.5f);
        ASSERT_FALSE(Shown("Canvas/Friends/List") || Shown("Canvas/Settings")) << "the panel closed";
        Seconds(5.5f);
        EXPECT_EQ(Notifications().size(), 1u) << "under 9 s in view so far";
        Seconds(2);
        EXPECT_TRUE(Notifications().empty()) << "closed once it has been in view for its life time";
    }
}

// A tap on a notification still sliding in: the button moves on under a still
// finger, and the tap opens the quest all the same.
TEST_F(FirstLaunch, ATapOnANotificationStillSlidingInOpensTheQuest) {
    Launch();
    PastSplash();
    Click("Canvas/NewFriend/Box/Answer");
    for (int i = 0; i < 300 && Notifications().empty(); ++i) Frames(1);
    ASSERT_EQ(Notifications().size(), 1u);
    Frames(4);
    GameObject* play = Notifications()[0]->transform()->Find("Play")->gameObject();
    Input::MovePointer(CentreOf(play));
    Input::PressPointer();
    Frames(6);  // a finger's tap: a tenth of a second
    Input::ReleasePointer();
    Frames(2);
    ASSERT_NE(Manager()->_currentQuest, nullptr) << "the tap opened no quest";
    EXPECT_EQ(Manager()->_currentQuest->idQuest, "Level0");
}

}  // namespace
