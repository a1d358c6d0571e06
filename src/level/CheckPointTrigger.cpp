/*
 * Handles the vehicle entering a checkpoint, once per arming. The enabled flag of the collider is
 * the armed state: OnTriggerEnter2D returns when it is off and clears it before the effects start,
 * and ResetAnim, which GameManager calls on a restart from the start, sets it again.
 */
#include "level/CheckPointTrigger.h"

#include "audio/AudioList.h"
#include "audio/AudioManager.h"
#include "level/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/schema/Schema.h"

void CheckPointTrigger::Describe(Schema<CheckPointTrigger>& s) {
    s.Field("animator", &CheckPointTrigger::animator);
    s.Field("col", &CheckPointTrigger::col);
    s.Field("confettiExplosion", &CheckPointTrigger::confettiExplosion);
    s.Field("confettiSalida1", &CheckPointTrigger::confettiSalida1);
    s.Field("confettiSalida2", &CheckPointTrigger::confettiSalida2);
    s.Operation("ResetAnim", &CheckPointTrigger::ResetAnim);
}

void CheckPointTrigger::Awake() { col = GetComponent<Collider2D>(); }

void CheckPointTrigger::OnTriggerEnter2D(Collider2D* other) {
    if (!other->gameObject()->CompareTag("CarColCheck")) return;
    // A checkpoint already reached stops here; counting it twice would move GameManager's
    // checkPointnum on by two.
    if (!col || !col->enabled()) return;
    // The answer does not matter: after a failure no copy is taken, but the
    // checkpoint still celebrates and switches off.
    if (GameManager::Instance) GameManager::Instance->CreateCheckpointClone();
    col->SetEnabled(false);
    if (animator) animator->SetTrigger("Trigger");
    if (confettiExplosion) {
        for (const Ref<GameObject>& place : {confettiSalida1, confettiSalida2}) {
            if (place) Instantiate(confettiExplosion.get(), place->transform());
        }
    }
    // Both are needed: the list supplies clips and volumes, the manager plays them.
    if (AudioManager::Instance && AudioList::instance) {
        const AudioList& c = *AudioList::instance;
        AudioManager::Instance->PlaySound(c.fireworks_clip, c.fireworks_clip_vol);
        AudioManager::Instance->PlaySound(c.chekpoint_clip, c.chekpoint_clip_vol);
        AudioManager::Instance->PlaySound(c.checkpointCampanita_clip, c.checkpointCampanita_clip_vol);
    }
}

// Touches only the collider and the animator; GameManager::ResetCheckpoints hides the reached mark
// itself.
void CheckPointTrigger::ResetAnim() {
    if (col) col->SetEnabled(true);
    if (animator) animator->SetTrigger("Reset");
}
