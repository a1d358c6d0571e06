#pragma once
// Text shown in the world at the object's pose (a sign, a floating label):
// laid out like a UI label (rich-text tags, line breaks, wrapping at
// maxWidth world units) and drawn with the UI's glyphs. The anchor says which
// point of the text block sits on the object's position; lines align the
// same way. fontSize pixels of text make fontSize / pixelsPerUnit world units.
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Quad.h"
#include "platform/text/TextAnchor.h"

class TextMesh : public Drawable {
public:
    std::string text;
    std::string font;  // a font resource, empty for the default
    int fontSize = 48;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool richText = true;
    float pixelsPerUnit = 100;
    float maxWidth = 0;  // world units; no wrapping at 0
    float lineSpacing = 1;

    // Size of the laid-out text in world units (before the object's scale).
    Vector2 size();

    void Submit(RenderQueue& queue) override;
    static void Describe(Schema<TextMesh>& s);

private:
    struct Key {
        std::string text, font;
        int fontSize;
        Color color;
        TextAnchor anchor;
        bool richText;
        float maxWidth, lineSpacing;
        unsigned atlasGeneration;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    void Rebuild();

    std::vector<Quad> quads_;
    Vector2 pixelSize_;
    Key built_{};
    bool hasBuilt_ = false;
};
