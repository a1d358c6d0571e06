/*
 * Drives the settings panel and its outgoing links. Activating the panel runs OnEnable, which
 * refreshes the version and sound indicators, so each opening shows the current state. Closing
 * takes two steps: ButtonCloseSettings triggers the animation, and Disable hides the object. The
 * link buttons share one private Open, which clicks and hands the address to UrlOpener.
 */
#include "menus/SettingsController.h"

#include "BuildSettings.h"
#include "audio/AudioManager.h"
#include "menus/MenuSound.h"
#include "platform/animation/Animator.h"
#include "platform/host/UrlOpener.h"
#include "platform/schema/Schema.h"
#include "platform/ui/Text.h"

void SettingsController::Describe(Schema<SettingsController>& s) {
    s.Field("audioOn", &SettingsController::audioOn);
    s.Field("audioOff", &SettingsController::audioOff);
    s.Field("verSEttnigs", &SettingsController::verSEttnigs);
    s.Operation("OpenSettings", &SettingsController::OpenSettings);
    s.Operation("ButtonCloseSettings", &SettingsController::ButtonCloseSettings);
    s.Operation("Disable", &SettingsController::Disable);
    s.Operation("ToggleSound", &SettingsController::ToggleSound);
    s.Operation("RateApp", &SettingsController::RateApp);
    s.Operation("MoreGames", &SettingsController::MoreGames);
    s.Operation("OpenTwitter", &SettingsController::OpenTwitter);
    s.Operation("OpenInstagram", &SettingsController::OpenInstagram);
    s.Operation("OpenFacebook", &SettingsController::OpenFacebook);
    s.Operation("OpenYoutube", &SettingsController::OpenYoutube);
}

// Builds the string anew on each call; the other addresses are returned as the build's constants.
std::string SettingsController::RateAddress() { return std::string("market://details?id=") + BuildSettings::kApplicationId; }
const char* SettingsController::URL_MORE_Android() { return BuildSettings::kUrlMoreGames; }
const char* SettingsController::URL_TWITTER() { return BuildSettings::kUrlTwitter; }
const char* SettingsController::URL_INSTAGRAM() { return BuildSettings::kUrlInstagram; }
const char* SettingsController::URL_FACEBOOK() { return BuildSettings::kUrlFacebook; }
const char* SettingsController::URL_YOUTBE() { return BuildSettings::kUrlYoutube; }

void SettingsController::OnEnable() {
    if (Text* label = verSEttnigs.get()) label->text = BuildSettings::kVersion;
    // Fetched before any close can need it, as ButtonCloseSettings triggers the animation through
    // this reference.
    anim_ = GetComponent<Animator>();
    ShowSoundState();
}

void SettingsController::ShowSoundState() {
    const AudioManager* audio = AudioManager::Instance.get();
    // With no audio manager the sound counts as on, so one indicator still shows. The two
    // SetActive calls take opposite values of the same flag, which keeps them exclusive.
    const bool on = !audio || audio->GetVolume();
    if (audioOn) audioOn->SetActive(on);
    if (audioOff) audioOff->SetActive(!on);
}

void SettingsController::OpenSettings() {
    // Activation comes first because the panel's own OnEnable fills it in.
    gameObject()->SetActive(true);
    MenuSound::Button();
}

void SettingsController::ButtonCloseSettings() {
    MenuSound::Button();
    // The object stays active here so that the animation can be seen; hiding it at this point
    // would cut it short.
    if (Animator* a = anim_.get()) a->SetTrigger("Close");
}

// An operation of its own, separate from the close button, so the panel can be hidden once the
// animation has played.
void SettingsController::Disable() { gameObject()->SetActive(false); }

void SettingsController::ToggleSound() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->ToggleVolume();
    // Reads the state back from the manager instead of flipping the indicators, so they cannot
    // drift from the real setting.
    ShowSoundState();
}

// Static, as it uses nothing of the panel; each link operation only chooses an address.
void SettingsController::Open(const std::string& address) {
    MenuSound::Button();
    UrlOpener::Open(address);
}

void SettingsController::RateApp() { Open(RateAddress()); }
void SettingsController::MoreGames() { Open(URL_MORE_Android()); }
void SettingsController::OpenTwitter() { Open(URL_TWITTER()); }
void SettingsController::OpenInstagram() { Open(URL_INSTAGRAM()); }
void SettingsController::OpenFacebook() { Open(URL_FACEBOOK()); }
void SettingsController::OpenYoutube() { Open(URL_YOUTBE()); }
