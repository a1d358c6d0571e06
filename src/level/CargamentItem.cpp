/*
 * Decides when a cargo item is lost, from two flags set at different moments: isTimeToDestroy
 * follows the calls to StartDestroyTime and EndDestroyTime, and `destroy` is raised through a
 * trigger contact. Update reads both, and DestroyItem then makes the smoke and the sound before
 * removing the object.
 */
#include "level/CargamentItem.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/GameManager.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/schema/Schema.h"

void CargamentItem::Describe(Schema<CargamentItem>& s) {
    using C = CargamentItem;
    s.Field("startPosFromPlayer", &C::startPosFromPlayer);
    s.Field("mesh", &C::mesh);
    s.Field("smoothspeed", &C::smoothspeed);
    s.Field("isTimeToDestroy", &C::isTimeToDestroy);
    s.Field("destroy", &C::destroy);
    s.Field("onCart", &C::onCart);
    s.Field("timeToDestroy", &C::timeToDestroy);
    s.Field("startDestroyTime", &C::startDestroyTime);
    s.Operation("EndDestroyTime", &C::EndDestroyTime);
    s.Operation("StartDestroyTime", &C::StartDestroyTime);
}

void CargamentItem::EndDestroyTime() {
    // Coming back inside restarts the clock, so spells outside do not add up: with a limit of 2,
    // two spells of 1.5 seconds leave the item alive.
    startDestroyTime = Time::timeAsDouble();
    isTimeToDestroy = false;
}

void CargamentItem::StartDestroyTime() {
    // Only the first call of a spell sets the start. Calls repeated each frame would otherwise
    // keep moving it forward and the limit would not be reached.
    if (!isTimeToDestroy) startDestroyTime = Time::timeAsDouble();
    isTimeToDestroy = true;
}

void CargamentItem::OnTriggerEnter2D(Collider2D* other) {
    const GameObject* o = other->gameObject();
    if (o->CompareTag("Suelo") || o->CompareTag("DraggableItem")) StartCoroutine(FadeItem());
}

Routine CargamentItem::FadeItem() {
    co_await NextFrame{};
    // Nothing here lowers this flag again, so a contact made while the item is inside still counts
    // once it is outside.
    destroy = true;
}

void CargamentItem::Update() {
    // An item already waiting to be destroyed must not pass through DestroyItem again, or its
    // smoke and sound would repeat.
    if (IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    if (isTimeToDestroy && Time::timeAsDouble() - startDestroyTime > timeToDestroy) {
        DestroyItem();
    } else if (destroy && isTimeToDestroy) {
        DestroyItem();
    }
}

void CargamentItem::DestroyItem() {
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->humoObjeto) {
        GameObject* puff = Instantiate(gm->humoObjeto.get());
        puff->transform()->SetPosition(transform()->position());
    }
    const Transform* container = transform()->parent();
    // The item is still a child at this point, so n includes it and 1 means it is the last. An
    // item without a parent counts as the last too.
    const int n = container ? container->childCount() : 1;
    if (AudioManager::Instance && AudioList::instance) {
        const AudioList& list = *AudioList::instance;
        if (n < 2) {
            AudioManager::Instance->PlaySound(list.defeat_clip, list.defeat_clip_vol);
        } else {
            AudioManager::Instance->PlaySound(list.loadDrop_clip, list.loadDrop_clip_vol);
        }
    }
    Destroy(gameObject());
}
