#pragma once
// The states a construction piece can be described by. No operation of the
// piece reads or changes its `status`; the values are kept for content.
enum class DraggableItemStatus { Resting = 0, InGame = 1, Dragging = 2, Conflict = 3 };
