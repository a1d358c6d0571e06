#pragma once
// The victory screen, an inactive object of the level scene until 2 s after
// the goal. Filling it (SetVictory) completes the current quest, which gives
// the character a heart the first time, and shows the character, the cargo
// delivered and the character's row of hearts. A character with ten hearts or
// more is a best friend: the animator's bool "isBff" plays the best-friend
// variant and the trigger "nextPanel" opens a second panel instead of going
// straight back to the menu. The animation calls PlayCorazonSound,
// ShowParticle, EnableParticle and IfBFFGoNextPanel as events. Escape is the
// screen's way on, as its green button: the second panel or the map (not
// while an ad is in front).
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Animator;
class Image;
class Label;
class SetText;
template <class T>
class Schema;

class VictoryController : public Component {
public:
    Ref<GameObject> panel1;                 // the message
    Ref<GameObject> panel2;                 // the best-friend panel
    Ref<Image> granjeroImg;                 // the character's square portrait
    Ref<SetText> textFelicitacion;          // the congratulation, "f_" + cargo type
    Ref<GameObject> noTimeGO;               // the block that shows the cargo delivered
    Ref<Image> cargoNoTimeImage;            // the cargo picture in that block
    Ref<Label> cargoLogradoNotimeText;      // the number of cargo items delivered
    Ref<GameObject> heartToRepositionate;   // moved to the newest heart's place among its siblings
    Ref<GameObject> heartProgress;          // the heart slots; a slot's first child is its filled heart

private:
    int numCorazones = 0;                   // the character's hearts after this win
    Ref<Animator> _anim;                    // the screen's animator, from its own object

public:
    Ref<GameObject> particula;              // shown by ShowParticle
    Ref<GameObject> confetti;               // shown by EnableParticle

    void SetVictory(int cargoType, int cargoLogrado);
    void ShowMensaje();
    void HideMensaje();
    void ShowFinal();
    void HideFinal();
    void SetUp();
    void ReloadLevel();
    void LoadMenuPrincipal();
    void GoNextPanel();
    void IfBFFGoNextPanel();
    void PlayCorazonSound();
    void ShowParticle();
    void EnableParticle();

    void Awake() override;
    void Update() override;
    static void Describe(Schema<VictoryController>& s);

private:
    void OpenSecondPanel();
    void ShowHearts(int count);
};
