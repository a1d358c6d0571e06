/*
 * Raises the rewarded video's events in a fixed order: opening before started, and the reward, if
 * earned, before closed.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/AdNetwork.h"

RewardBasedVideoAd& RewardBasedVideoAd::Instance() { return *AdNetwork::Get().sharedRewardedVideo(); }

void RewardBasedVideoAd::RaiseOpened() {
    OnAdOpening.Raise();
    OnAdStarted.Raise();
}

void RewardBasedVideoAd::RaiseFinished(bool watchedToEnd) {
    if (watchedToEnd) OnAdRewarded.Raise(Reward{"Hint", 1});
    OnAdClosed.Raise();
}
