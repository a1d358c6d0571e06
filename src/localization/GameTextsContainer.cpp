/*
 * Loads the text table on waking, unless a live container already holds Instance.
 */
#include "localization/GameTextsContainer.h"

#include "platform/schema/Schema.h"

void GameTextsContainer::Describe(Schema<GameTextsContainer>&) {}

void GameTextsContainer::Awake() {
    if (Instance) return;
    Instance = this;
    texts_.emplace(Texts::Texts::FromResource("Texts"));
}
