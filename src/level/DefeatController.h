#pragma once
// The defeat screen, an inactive object of the level scene until the level
// controller reports a failure: the character's sad face, a picture and a
// localized text for the kind of failure (0 crash, 1 time up, 2 cargo lost;
// the text key is "fallo_" + kind), and a retry from the last checkpoint.
// A restart at a checkpoint hides it at once; a restart from the start plays
// its closing animation (trigger "CloseTrigger"), whose last event calls
// Disable. Besides the retry it offers the restart from the start and the
// way back to the menu, so a run that went wrong early need not be replayed
// from a late checkpoint. Escape is that way back (not while an ad is in front,
// nor while the screen closes).
#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Image;
class SetText;
class Sprite;
template <class T>
class Schema;

class DefeatController : public Component {
public:
    Ref<Image> image;                  // the character's face

private:
    Ref<Animator> animator;            // the screen's animator, from its own object

public:
    Ref<Image> tipoFallo;              // the picture of the failure kind
    Ref<Image> textImageFallo;         // the picture behind the failure text
    std::vector<std::shared_ptr<Sprite>> tipoFalloSprite;      // per failure kind
    std::vector<std::shared_ptr<Sprite>> textFalloSprite;      // per failure kind
    std::vector<std::shared_ptr<Sprite>> personajeFailSprite;  // per character: the sad face
    Ref<SetText> textoDerrota;         // the defeat text

    void SetDefeatImage();
    void SetDefeatType(int i);
    void Close();
    void ReloadLevel();
    void Disable();
    // The screen's other ways out: the level from the start, or the main menu.
    void RestartLevel();
    void LoadMenuPrincipal();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Describe(Schema<DefeatController>& s);

private:
    bool closing_ = false;             // the closing animation runs
};
