#pragma once
// The UI's properties for animation clips: "alpha" (the object's CanvasGroup,
// else every graphic's colour alpha) and "anchoredPosition" (its
// RectTransform's, [x, y]). Add puts them in AnimatedProperty's table, once,
// before the first clip is read.
class UiAnimatedProperties {
public:
    static void Add();
};
