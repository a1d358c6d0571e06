/*
 * Calls Extrude on each sprite found at wake-up and ignores the returned meshes, since a failed
 * Extrude logs its own reason.
 */
#include "meshtools/ExtrudeOnLoad.h"

#include "meshtools/ExtrudeSprite.h"
#include "platform/schema/Schema.h"

void ExtrudeOnLoad::Describe(Schema<ExtrudeOnLoad>&) {}

void ExtrudeOnLoad::Awake() {
    for (ExtrudeSprite* sprite : gameObject()->GetComponentsInChildren<ExtrudeSprite>(true)) {
        sprite->Extrude();
    }
}
