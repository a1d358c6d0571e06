/*
 * Switches the filled hearts of a row on and off to match a count, at once in SetupCorazones or
 * slot by slot in the coroutine Corazones. The hearts' own active flags are the only state, so
 * shownHearts counts them afresh.
 */
#include "menus/HeartProgress.h"

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"

void HeartProgress::Describe(Schema<HeartProgress>& s) {
    s.Operation("SetupCorazones", &HeartProgress::SetupCorazones);
    s.Operation("AppearCorazonesGradual", &HeartProgress::AppearCorazonesGradual);
}

// The slot must be below childCount, as the loops here ensure; a slot without children gives null
// and is passed over.
GameObject* HeartProgress::FilledHeart(int slot) const {
    Transform* t = transform()->GetChild(slot);
    return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

int HeartProgress::shownHearts() const {
    // The same -1 that SetupCorazones takes to hide the row.
    if (!gameObject()->activeSelf()) return -1;
    int shown = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        if (GameObject* heart = FilledHeart(i); heart && heart->activeSelf()) ++shown;
    }
    return shown;
}

void HeartProgress::SetupCorazones(int numCor) {
    if (numCor == -1) {
        gameObject()->SetActive(false);
        return;
    }
    // A row hidden for a friend not met shows again once the friend has hearts to show.
    gameObject()->SetActive(true);
    for (int i = 0; i < transform()->childCount(); ++i) {
        // With 5 slots and numCor 3, slots 0 to 2 fill and 3 and 4 empty; 7 would fill all five.
        if (GameObject* heart = FilledHeart(i)) heart->SetActive(i < numCor);
    }
}

void HeartProgress::AppearCorazonesGradual(int numCor) {
    for (int i = 0; i < transform()->childCount(); ++i) {
        if (GameObject* heart = FilledHeart(i)) heart->SetActive(false);
    }
    StartCoroutine(Corazones(numCor));
}

Routine HeartProgress::Corazones(int numCor) {
    if (numCor == -1) {
        gameObject()->SetActive(false);
        co_return;
    }
    for (int i = 0; i < transform()->childCount(); ++i) {
        if (GameObject* heart = FilledHeart(i)) heart->SetActive(i < numCor);
        // Unfilled slots wait too, so 5 slots take about 0.5 s whatever the count.
        co_await Seconds{0.1f};
    }
}
