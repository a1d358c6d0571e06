#pragma once
// Base of the components that show something in the world (meshes, sprites,
// text, particles). RenderSystem asks every enabled one on an active object,
// in hierarchy order, to hand its drawing in for the frame.
#include "platform/object/Component.h"

class RenderQueue;

class Drawable : public Component {
public:
    virtual void Submit(RenderQueue& queue) = 0;
};
