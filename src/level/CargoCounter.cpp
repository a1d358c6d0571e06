/*
 * Tests the x and y of each child of the cargo container against one collider and stores how many
 * lie inside. The last count stands while the level, container or collider is missing.
 */
#include "level/CargoCounter.h"

#include "level/GameManager.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/schema/Schema.h"

void CargoCounter::Describe(Schema<CargoCounter>& s) {
    s.Field("counter", &CargoCounter::counter);
    s.Field("col", &CargoCounter::col);
}

void CargoCounter::Awake() {
    // A collider already bound to the field is kept.
    if (!col) col = GetComponent<Collider2D>();
}

void CargoCounter::Update() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->cargamento || !col) return;
    int n = 0;
    for (Transform* item : gm->cargamento->children()) {
        const Vector3 p = item->position();
        if (col->OverlapPoint({p.x, p.y})) ++n;
    }
    counter = n;
}
