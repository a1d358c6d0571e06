// Where the map's pan leaves a friend's pin and the way it takes there: the pin
// the map heads for never slides under the menu's buttons or their captions,
// and it ends in full view. A pin under a button cannot be seen or pressed.
#include "menus/MenuFixture.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/ui/Image.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Crosses(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box BoxOf(GameObject* obj) {
    const auto c = obj->GetComponent<RectTransform>()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

class MapPinView : public MenuFixture {};

TEST_F(MapPinView, ThePinTheMapHeadsForStaysClearOfTheButtonsAndEndsInView) {
    struct Case {
        int friendNumber;                                      // the friend of the last playable job
        std::vector<std::pair<const char*, int>> progress;     // stored before the launch
    };
    const std::vector<Case> cases = {
        {0, {{"Rosa", 1}, {"Level0", 3}, {"Level1", 2}}},
        {1, {{"Rosa", 3}, {"Bruno", 0}, {"Level0", 3}, {"Level1", 3}, {"Level3", 3}, {"Level2", 2}}},
        {2, {{"Rosa", 3}, {"Bruno", 3}, {"Mila", 0}, {"Level0", 3}, {"Level1", 3}, {"Level2", 3}, {"Level3", 3},
             {"Level4", 3}, {"Level6", 3}, {"Level5", 2}}},
        {3, {{"Rosa", 3}, {"Bruno", 3}, {"Mila", 2}, {"Otto", 0}, {"Level0", 3}, {"Level1", 3}, {"Level2", 3},
             {"Level3", 3}, {"Level4", 3}, {"Level5", 3}, {"Level6", 3}, {"Level7", 3}, {"Level8", 2}}},
    };
    for (const Case& c : cases) {
        const std::string pinPath = "Canvas/Map/Pin" + std::to_string(c.friendNumber) + "/Pin";
        SCOPED_TRACE(pinPath);
        TearDown();
        SetUp();
        for (const auto& [key, value] : c.progress) PlayerPrefs::SetInt(key, value);
        Launch();
        for (int i = 0; i < 400 && !Menu()->panning(); ++i) Frames(1);  // after the splash overlay
        ASSERT_TRUE(Menu()->panning()) << "the map heads for the friend's pin";
        std::vector<GameObject*> controls;
        for (Image* image : At("Canvas/Hud")->GetComponentsInChildren<Image>()) controls.push_back(image->gameObject());
        ASSERT_FALSE(controls.empty());
        int frames = 0;
        for (; Menu()->panning() && frames < 900; ++frames) {
            const Box pin = BoxOf(At(pinPath));
            for (GameObject* control : controls) {
                EXPECT_FALSE(pin.Crosses(BoxOf(control))) << "under " << control->name << " of "
                                                          << control->parentObject()->name << " at frame " << frames;
            }
            if (HasFailure()) break;
            Frames(1);
        }
        EXPECT_FALSE(Menu()->panning()) << "the pan arrived";
        const Box pin = BoxOf(At(pinPath));
        EXPECT_TRUE(pin.x0 >= 0 && pin.y0 >= 0 && pin.x1 <= 1280 && pin.y1 <= 720) << "in full view";
    }
}

}  // namespace
