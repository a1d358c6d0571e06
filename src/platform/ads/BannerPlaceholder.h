#pragma once
// The strip a banner ad shows in: across the bottom (or top) of the screen,
// the banner's height, shown while its banner has an ad loaded and is not
// hidden. It follows its banner each frame and goes when the banner does.
#include <memory>

#include "platform/object/Component.h"

class BannerView;

class BannerPlaceholder : public Component {
public:
    static BannerPlaceholder* Open(const std::shared_ptr<BannerView>& banner);

    void Click();
    void LateUpdate() override;
    static void Describe(Schema<BannerPlaceholder>& s);

private:
    std::weak_ptr<BannerView> banner_;
};
