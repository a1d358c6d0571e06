#pragma once
// Ad tests: a fresh engine per test with a stand-in network on the stepped
// clock (a fixed latency, every request filled unless a test says otherwise),
// and helpers to find the shown placeholder ad and press on the screen.
#include <algorithm>
#include <string>

#include "TestSupport.h"
#include "platform/ads/AdPlaceholder.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/render/Screen.h"

class AdFixture : public EngineTest {
protected:
    static constexpr float kLatency = 0.5f;

    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1280, 720);
        Time::SetTimeScale(1);
        AdSimulation& simulation = MobileAds::Simulation();
        saved_ = simulation;
        simulation = AdSimulation{};
        simulation.minLatency = simulation.maxLatency = kLatency;
        simulation.steppedClock = true;
        simulation.seed = 7;
    }
    void TearDown() override {
        EngineTest::TearDown();
        MobileAds::Simulation() = saved_;
        Time::SetTimeScale(1);
    }

    // Frames covering `seconds` of unscaled time, plus one for rounding.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }

    static AdPlaceholder* Shown() { return GameObject::FindObjectOfType<AdPlaceholder>(); }

    void Click(Vector2 at) {
        Input::MovePointer(at);
        Input::PressPointer();
        Frames(1);
        Input::ReleasePointer();
        Frames(1);
    }
    // The placeholder's close button sits in the top-right corner.
    void ClickClose() { Click({1280 - 70, 720 - 70}); }

    static bool Logged(const std::string& line) {
        const auto lines = Log::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static long Count(const std::string& line) {
        const auto lines = Log::Lines();
        return std::count(lines.begin(), lines.end(), line);
    }

private:
    AdSimulation saved_;
};
