#include "platform/ads/MobileAds.h"

#include <cstdlib>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/host/AppOptions.h"
#include "platform/core/Log.h"

// Unattended runs (headless, counted, or ending themselves) step the network's clock
// with the frames, so they see every ad answer at the same frame each time;
// --ad-fill 0 leaves every request unfilled, so the game's no-ad paths can be tried.
void MobileAds::ApplyOptions(Engine&, const AppOptions& options, Window*) {
    AdSimulation& simulation = Simulation();
    simulation.steppedClock = options.unattended();
    const std::string fill = options.Value("--ad-fill");
    if (fill.empty()) return;
    char* end = nullptr;
    const double share = std::strtod(fill.c_str(), &end);
    if (end == fill.c_str() || *end != '\0' || !(share >= 0 && share <= 1)) {
        Log::Warning("--ad-fill needs a share from 0 to 1, not '" + fill + "': every request is filled");
        return;
    }
    simulation.fillRate = share;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdNetwork& network = AdNetwork::Get();
    initialized_ = true;
    if (!onComplete) return;
    network.Post(network.DrawLatency(), [onComplete = std::move(onComplete)] { onComplete(InitializationStatus{}); });
}

AdSimulation& MobileAds::Simulation() {
    static AdSimulation simulation;
    return simulation;
}
