#pragma once
// The SDK's one shared rewarded-video object (Instance). A video pays its
// reward, raised as OnAdRewarded just before OnAdClosed, only when it has been
// watched to the end; closed early it only closes. Every video pays one hint.
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/Reward.h"

class RewardBasedVideoAd : public FullScreenAd {
public:
    // The engine's network's shared object.
    static RewardBasedVideoAd& Instance();

    AdEvent<> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;

    void LoadAd(const AdRequest& request, const std::string& adUnitId) { Load(adUnitId, request); }

private:
    friend class AdNetwork;
    RewardBasedVideoAd() : FullScreenAd("rewarded") {}

    void RaiseOpened() override;
    void RaiseFinished(bool watchedToEnd) override;
    bool rewarded() const override { return true; }
};
