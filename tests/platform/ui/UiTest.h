#pragma once
// Shared set-up for the UI tests: the UI fixtures as the asset folder (scenes
// and animation resources), and small components that record what the UI
// does to them.
#include <algorithm>
#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "platform/core/Input.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/RectTransform.h"

// Counts the press events that reach its object.
class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    int downs = 0, ups = 0, clicks = 0;
    Vector2 lastPress;
    void OnPointerDown(const PointerEventData& e) override {
        ++downs;
        lastPress = e.pressPosition;
    }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
    static void Describe(Schema<PressProbe>&) {}
};

// Operations for bindings and animation events to call.
class CallProbe : public Component {
public:
    int bumps = 0;
    int disables = 0;
    int lastNumber = 0;
    bool lastFlag = false;
    std::string lastWord;
    bool sawPressThisFrame = false;
    void Bump() { ++bumps; }
    void Take(int n) { lastNumber = n; }
    void Flag(bool b) { lastFlag = b; }
    void Say(std::string w) { lastWord = std::move(w); }
    void Disable() {
        ++disables;
        gameObject()->SetActive(false);
    }
    void Update() override { sawPressThisFrame = Input::GetMouseButtonDown(0); }
    static void Describe(Schema<CallProbe>& s) {
        s.Operation("Bump", &CallProbe::Bump);
        s.Operation("Take", &CallProbe::Take);
        s.Operation("Flag", &CallProbe::Flag);
        s.Operation("Say", &CallProbe::Say);
        s.Operation("Disable", &CallProbe::Disable);
    }
};

class UiTest : public SceneFixture {
protected:
    UiTest() : SceneFixture(std::filesystem::path(HAYRIDE_TEST_DIR) / "platform/ui/fixtures") {}

    // The screen rectangle an element covers (bounds of its corners).
    static Rect ScreenRect(const std::string& path) {
        const auto corners = Get<RectTransform>(path)->GetWorldCorners();
        Vector2 low = corners[0].xy(), high = low;
        for (const Vector3& c : corners) {
            low = {std::min(low.x, c.x), std::min(low.y, c.y)};
            high = {std::max(high.x, c.x), std::max(high.y, c.y)};
        }
        return Rect::MinMax(low, high);
    }
};
