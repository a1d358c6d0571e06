#pragma once
// The settings panel: the sound switch with its two indicators (exactly one
// shown, audioOn while the sound is on), the game's version, the rate link to
// this game's store page, the maker's other games and four social pages. The
// addresses are settings of the build (BuildSettings); they are opened through
// UrlOpener, which only opens web and store addresses.
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Text;

class SettingsController : public Component {
public:
    Ref<GameObject> audioOn;
    Ref<GameObject> audioOff;
    Ref<Text> verSEttnigs;

    // The store page of this game: "market://details?id=" + the application identifier.
    static std::string RateAddress();
    static const char* URL_MORE_Android();
    static const char* URL_TWITTER();
    static const char* URL_INSTAGRAM();
    static const char* URL_FACEBOOK();
    static const char* URL_YOUTBE();

    void OpenSettings();
    void ButtonCloseSettings();
    void Disable();
    void ToggleSound();
    void RateApp();
    void MoreGames();
    void OpenTwitter();
    void OpenInstagram();
    void OpenFacebook();
    void OpenYoutube();

    void OnEnable() override;
    static void Describe(Schema<SettingsController>& s);

private:
    void ShowSoundState();
    static void Open(const std::string& address);

    Ref<Animator> anim_;
};
