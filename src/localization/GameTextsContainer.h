#pragma once
// The holder of a scene's text table: the first container of a scene builds
// the table from the text resource "Texts" and becomes Instance; a later one
// while that one lives stays idle (and is not removed). It does not survive a
// scene load: the reference then reads as empty and the next scene's
// container builds its own table.
#include <optional>

#include "localization/Texts.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class GameTextsContainer : public Component {
public:
    static inline Ref<GameTextsContainer> Instance;
    std::optional<Texts::Texts> texts_;

    void Awake() override;
    static void Describe(Schema<GameTextsContainer>& s);
};
