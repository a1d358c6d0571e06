#pragma once
// The full-screen ad the stand-in network shows: a dark card over the whole
// game, "Advertisement — closes in 3 s" counting down on the unscaled clock
// (an ad runs while the game is paused), and a close button. It closes by
// itself when the time is up, which counts as watched to the end; the close
// button or Escape before that closes it early. A press on the card is a click
// on the ad, which leaves the application on a phone. While one is open the
// game clock is held (Time::HoldClock): the game behind it stands still, timers
// and physics too, as an app does behind a real ad. It lives in the
// persistent scene, so a scene load behind it does not take it away.
#include <functional>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Image;
class Text;

class AdPlaceholder : public Component {
public:
    enum class Outcome { WatchedToEnd, ClosedEarly, LeftApplication };
    using Listener = std::function<void(Outcome)>;

    // Builds and shows one; `listener` hears how it ended (and each click on the ad).
    static AdPlaceholder* Open(bool rewardedVideo, float seconds, Listener listener);
    // An ad placeholder is in front of the game, or closed during this frame.
    static bool IsAnyOpen();

    float remaining() const { return remaining_; }
    void Close();    // the close button
    void ClickAd();  // a press on the ad itself
    void Dismiss();  // taken away by the SDK, with nothing reported

    void Update() override;
    void OnDestroy() override;
    static void Describe(Schema<AdPlaceholder>& s);

private:
    void End(Outcome outcome);
    void ShowCountdown();

    bool rewardedVideo_ = false;
    float seconds_ = 3;
    float remaining_ = 3;
    bool ended_ = false;
    Listener listener_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    static inline int open_ = 0;
    static inline long long lastClosedFrame_ = -1;
};
