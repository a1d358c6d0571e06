/*
 * Builds a full-screen ad out of UI objects, counts it down frame by frame and reports the result
 * to a listener. Open creates the objects, raises the open count and holds the game clock. The
 * countdown, Escape and the close button lead to End, which reports once; Dismiss ends the ad
 * without a report, and ClickAd reports while leaving it open. ended_ lets only the first ending
 * through, and OnDestroy gives back the count and the clock.
 */
#include "platform/ads/AdPlaceholder.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Open binds its buttons to "Close" and "ClickAd" by these names, so a rename here must be made
// there too.
void AdPlaceholder::Describe(Schema<AdPlaceholder>& s) {
    s.Field("rewardedVideo", &AdPlaceholder::rewardedVideo_);
    s.Field("remaining", &AdPlaceholder::remaining_);
    s.Operation("Close", &AdPlaceholder::Close);
    s.Operation("ClickAd", &AdPlaceholder::ClickAd);
}

namespace {
// Where the anchors meet in a point, size is the element's own size; where they span the parent,
// it is added to that span. {0, 0} thus fills the parent, and the headline's -60 on the 820 wide
// card leaves 760.
GameObject* Element(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                    Vector2 size) {
    GameObject* obj = GameObject::Create(name, parent->scene());
    obj->transform()->SetParent(parent->transform(), false);
    auto* rect = obj->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return obj;
}

Text* MakeLabel(GameObject* obj, const std::string& text, int size, Color color) {
    auto* label = obj->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = color;
    // Lets a press on the words reach the button behind them.
    label->raycastTarget = false;
    return label;
}

BoundCall Call(GameObject* target, const char* operation) {
    BoundCall call;
    call.target = target;
    call.component = "AdPlaceholder";
    call.operation = operation;
    return call;
}
}  // namespace

AdPlaceholder* AdPlaceholder::Open(bool rewardedVideo, float seconds, Listener listener) {
    GameObject* root = GameObject::Create("AdPlaceholder", &Engine::Get().persistentScene());
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;
    canvas->matchWidthOrHeight = 0.5f;
    auto* ad = root->AddComponent<AdPlaceholder>();
    ad->rewardedVideo_ = rewardedVideo;
    ad->seconds_ = ad->remaining_ = seconds;
    ad->listener_ = std::move(listener);
    // This and HoldClock are undone in OnDestroy, so each placeholder must pass through here once.
    ++open_;
    Time::HoldClock();

    // The backdrop takes every press, so nothing of the game below can be used.
    GameObject* backdrop = Element(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<Image>()->color = Color{0.06f, 0.07f, 0.09f, 0.94f};

    GameObject* card = Element(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {820, 440});
    card->AddComponent<Image>()->color = Color{0.93f, 0.94f, 0.96f, 1};
    card->AddComponent<Button>()->onClick.push_back(Call(root, "ClickAd"));
    MakeLabel(Element(card, "Headline", {0, 1}, {1, 1}, {0, -90}, {-60, 80}),
          rewardedVideo ? "Watch to the end for your reward" : "Your ad could be here", 40,
          Color{0.13f, 0.15f, 0.2f, 1});
    MakeLabel(Element(card, "Body", {0, 0.5f}, {1, 0.5f}, {0, 0}, {-80, 60}), "A stand-in ad from the test network", 26,
          Color{0.35f, 0.38f, 0.45f, 1});
    GameObject* track = Element(card, "Track", {0, 0}, {1, 0}, {0, 70}, {-120, 16});
    track->AddComponent<Image>()->color = Color{0.78f, 0.8f, 0.85f, 1};
    GameObject* fill = Element(track, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* bar = fill->AddComponent<Image>();
    bar->color = Color{0.2f, 0.5f, 0.9f, 1};
    bar->imageType = ImageType::Filled;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    ad->progress_ = bar;

    ad->countdown_ = MakeLabel(Element(root, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 60}, {900, 50}), "", 30,
                           Color{0.92f, 0.93f, 0.95f, 1});
    GameObject* close = Element(root, "Close", {1, 1}, {1, 1}, {-70, -70}, {96, 96});
    close->AddComponent<Image>()->color = Color{0.25f, 0.27f, 0.32f, 1};
    close->AddComponent<Button>()->onClick.push_back(Call(root, "Close"));
    MakeLabel(Element(close, "X", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "\u2715", 44, Color::white());
    // Fills in the text at once, as the label is created empty and Update has not run yet.
    ad->ShowCountdown();
    return ad;
}

// The closing frame still counts as open, so code that asks later in that frame does not take the
// press that closed the ad as its own.
bool AdPlaceholder::IsAnyOpen() { return open_ > 0 || lastClosedFrame_ == Time::frameCount(); }

void AdPlaceholder::ShowCountdown() {
    // Rounded up, so 2.1 seconds left reads as 3, and 0 appears only when the time is up.
    const int seconds = static_cast<int>(std::ceil(std::max(0.f, remaining_)));
    if (Text* label = countdown_.get()) label->text = "Advertisement \u2014 closes in " + std::to_string(seconds) + " s";
    // With 3 seconds in all and 0.75 left, the bar is at 0.75. A length of zero shows a full bar
    // instead of dividing by zero.
    if (Image* bar = progress_.get()) bar->fillAmount = seconds_ > 0 ? 1 - remaining_ / seconds_ : 1;
}

void AdPlaceholder::Update() {
    if (ended_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Close();
        return;
    }
    // Unscaled time, because the ad itself holds the game clock.
    remaining_ -= Time::unscaledDeltaTime();
    ShowCountdown();
    if (remaining_ <= 0) End(Outcome::WatchedToEnd);
}

void AdPlaceholder::Close() {
    // Time can already be up here if the ad was opened with zero seconds and closed before its
    // first Update; that counts as watched.
    if (!ended_) End(remaining_ <= 0 ? Outcome::WatchedToEnd : Outcome::ClosedEarly);
}

void AdPlaceholder::ClickAd() {
    if (!ended_ && listener_) listener_(Outcome::LeftApplication);
}

void AdPlaceholder::Dismiss() {
    if (ended_) return;
    ended_ = true;
    Destroy(gameObject());
}

// ended_ is set first, so a listener that calls Close or Dismiss changes nothing. The listener is
// moved to a local so that the call does not depend on this component outliving Destroy.
void AdPlaceholder::End(Outcome outcome) {
    ended_ = true;
    Listener listener = std::move(listener_);
    Destroy(gameObject());
    if (listener) listener(outcome);
}

// Done here and not in End, so that Dismiss also releases the clock and lowers the count.
void AdPlaceholder::OnDestroy() {
    --open_;
    Time::ReleaseClock();
    lastClosedFrame_ = Time::frameCount();
}
