/*
 * Creates the ad under shared ownership, which the base class's weak_from_this needs.
 */
#include "platform/ads/InterstitialAd.h"

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId));
}
