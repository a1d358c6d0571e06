#pragma once
// The first ad network the SDK mediates: it is told whether the user has
// given consent to personalised ads, then initialised. The stand-in only
// keeps what it was told, for the game's checks.
class PrimaryMediatedNetwork {
public:
    static void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    static bool hasUserConsent() { return hasUserConsent_; }
    static void Initialize() { initialized_ = true; }
    static bool initialized() { return initialized_; }

private:
    static inline bool hasUserConsent_ = true;
    static inline bool initialized_ = false;
};
