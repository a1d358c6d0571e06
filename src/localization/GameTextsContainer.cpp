/*
 * Loads the scene's text table in Awake, setting Instance before texts_, so readers check both.
 */
#include "localization/GameTextsContainer.h"

#include "platform/schema/Schema.h"

HAYRIDE_COMPONENT(GameTextsContainer);

void GameTextsContainer::Describe(Schema<GameTextsContainer>&) {}

void GameTextsContainer::Awake() {
    if (Instance) return;
    Instance = this;
    texts_.emplace(Texts::Texts::FromResource("Texts"));
}
