/*
 * Builds the on-screen strip for a banner and keeps it in step by polling. Open lays out a canvas
 * with a strip and a label from the banner's size and position, and LateUpdate then shows, hides
 * or removes it according to the banner's state. The banner is held weakly, so the strip never
 * keeps it alive, and a press is passed on only while it exists.
 */
#include "platform/ads/BannerPlaceholder.h"

#include "platform/ads/BannerView.h"
#include "platform/core/Engine.h"
#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void BannerPlaceholder::Describe(Schema<BannerPlaceholder>& s) { s.Operation("Click", &BannerPlaceholder::Click); }

BannerPlaceholder* BannerPlaceholder::Open(const std::shared_ptr<BannerView>& banner) {
    GameObject* root = GameObject::Create("BannerAd", &Engine::Get().persistentScene());
    auto* canvas = root->AddComponent<Canvas>();
    // Below the full-screen ad's 1000, so that ad covers the banner.
    canvas->sortingOrder = 900;
    canvas->matchWidthOrHeight = 0.5f;
    auto* placeholder = root->AddComponent<BannerPlaceholder>();
    placeholder->banner_ = banner;

    GameObject* strip = GameObject::Create("Strip", root->scene());
    strip->transform()->SetParent(root->transform(), false);
    auto* rect = strip->AddComponent<RectTransform>();
    const AdSize size = banner->size();
    // Anchors and pivot share this edge value, which keeps the strip inside the screen at the top
    // as well as the bottom.
    const float edge = banner->position() == AdPosition::Bottom ? 0.f : 1.f;
    rect->anchorMin = {size.fullWidth ? 0.f : 0.5f, edge};
    rect->anchorMax = {size.fullWidth ? 1.f : 0.5f, edge};
    rect->pivot = {0.5f, edge};
    // A smart banner spans the width through its anchors, 0 to 1, and adds 0; a standard one is
    // 320 wide around the middle.
    rect->sizeDelta = {size.fullWidth ? 0.f : static_cast<float>(size.width), static_cast<float>(size.height)};
    strip->AddComponent<Image>()->color = Color{0.93f, 0.94f, 0.96f, 1};
    BoundCall call;
    call.target = root;
    call.component = "BannerPlaceholder";
    call.operation = "Click";
    strip->AddComponent<Button>()->onClick.push_back(call);

    GameObject* label = GameObject::Create("Label", root->scene());
    label->transform()->SetParent(strip->transform(), false);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* text = label->AddComponent<Text>();
    text->text = "Advertisement";
    text->fontSize = 24;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{0.35f, 0.38f, 0.45f, 1};
    text->raycastTarget = false;
    // Only the strip is switched off; the root stays active so that LateUpdate keeps running and
    // can show it.
    strip->SetActive(false);
    return placeholder;
}

void BannerPlaceholder::Click() {
    if (auto banner = banner_.lock()) banner->Click();
}

void BannerPlaceholder::LateUpdate() {
    auto banner = banner_.lock();
    if (!banner || banner->destroyed()) {
        Destroy(gameObject());
        return;
    }
    const bool shown = banner->loaded() && !banner->hidden();
    // Relies on the strip being the root's first child, as Open makes it.
    GameObject* strip = transform()->GetChild(0)->gameObject();
    if (strip->activeSelf() != shown) strip->SetActive(shown);
}
