#pragma once
// An impact sound for a body: each time it starts touching a piece or the
// ground it plays the catalogue's choque_clip, so a bouncing piece clatters on
// every landing. Any other contact, and any contact while there is no audio
// manager, stays silent.
#include "platform/object/Component.h"

class SonidoColisionPieza : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override;

    static void Describe(Schema<SonidoColisionPieza>&) {}
};
