#pragma once
// A full-screen ad shown between screens, for one ad unit. Made with Create
// (the network's answers hold it weakly); Destroy ends it for good.
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

class InterstitialAd : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(const std::string& adUnitId);

    void LoadAd(const AdRequest& request) { Load(adUnitId_, request); }
    void Destroy() { DestroyAd(); }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    explicit InterstitialAd(std::string adUnitId) : FullScreenAd("interstitial"), adUnitId_(std::move(adUnitId)) {}
    const std::string adUnitId_;
};
