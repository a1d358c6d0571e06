#pragma once
// The settings' choice of language: a list with one button per language, each
// named in its own language (so a player who cannot read the language in use
// still finds theirs), and a check mark on the one in use. A press makes that
// language the player's choice (GeneralManager::ChooseLanguage: every label
// follows in the next frame, and the choice is stored so that it wins over the
// device's language at later launches) and closes the list. The list opens over
// the settings panel with a scale-and-fade and closes the same way; its closing
// animation ends by calling Disable.
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;

class LanguageList : public Component {
public:
    std::vector<Ref<GameObject>> checks;  // entry n: the mark on the button of LanguageCode n

    void Open();
    void Close();
    void Disable();
    // A button's press: the language by its LanguageCode number. A number that is
    // none (a slip in the scene) is reported and changes nothing.
    void Choose(int language);
    bool IsOpen() const;

    void OnEnable() override;
    static void Describe(Schema<LanguageList>& s);

private:
    void ShowChecks();

    Ref<Animator> anim_;
};
