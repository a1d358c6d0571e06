#pragma once
// Base of the controls: the interactable switch and the looks of the
// control's states, shown by tinting its target graphic (normal, under the
// pointer, pressed, dimmed while not interactable). A control that is not
// interactable, or sits under a canvas group that is not, still takes a press
// that lands on it (nothing below gets it) but does nothing with it.
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the object's own graphic when not set
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ && hovered_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;
    // The looks follow the state each frame, so game code may simply write `interactable`.
    void LateUpdate() override;
    static void Describe(Schema<Selectable>& s);

private:
    Color StateColor() const;

    bool pressed_ = false;
    bool hovered_ = false;
};
