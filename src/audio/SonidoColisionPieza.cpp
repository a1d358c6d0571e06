#include "audio/SonidoColisionPieza.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "platform/schema/Schema.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The object of the other body: the body's own when it has one, else the collider's (ground).
const GameObject* OtherBodyObject(const Collision2D& c) {
    if (c.rigidbody) return c.rigidbody->gameObject();
    return c.gameObject;
}
}  // namespace

void SonidoColisionPieza::OnCollisionEnter2D(const Collision2D& collision) {
    const GameObject* other = OtherBodyObject(collision);
    if (!other || !(other->CompareTag("DraggableItem") || other->CompareTag("Suelo"))) return;
    AudioManager* manager = AudioManager::Instance.get();
    AudioList* list = AudioList::instance.get();
    if (!manager || !list) return;
    manager->PlaySound(list->choque_clip, list->choque_clip_vol);
}
