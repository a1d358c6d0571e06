/*
 * Lays text out into glyph quads measured in pixels and keeps them until something in the key
 * changes. Both size and Submit compare the current key with the one last built and call Rebuild
 * when they differ, so setting a public field is enough to refresh the text. Pixels become world
 * units only at the end, by dividing by pixelsPerUnit, or by 100 when that is not positive.
 */
#include "platform/render/TextMesh.h"

#include "platform/object/Transform.h"
#include "platform/schema/Schema.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RenderQueue.h"
#include "platform/text/RichTextMarkup.h"
#include "platform/text/TextLayout.h"

void TextMesh::Describe(Schema<TextMesh>& s) {
    s.Field("text", &TextMesh::text);
    s.Field("font", &TextMesh::font);
    s.Field("fontSize", &TextMesh::fontSize);
    s.Field("color", &TextMesh::color);
    s.Field("anchor", &TextMesh::anchor);
    s.Field("richText", &TextMesh::richText);
    s.Field("pixelsPerUnit", &TextMesh::pixelsPerUnit);
    s.Field("maxWidth", &TextMesh::maxWidth);
    s.Field("lineSpacing", &TextMesh::lineSpacing);
}

TextMesh::Key TextMesh::CurrentKey() const {
    // The atlas generation is part of the key, so a new generation makes the quads be built again
    // even if the text stayed the same.
    return {text,     font,     fontSize,    color, anchor, richText, maxWidth, lineSpacing,
            FontLibrary::Get().atlas().generation()};
}

void TextMesh::Rebuild() {
    FontLibrary& fonts = FontLibrary::Get();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    const TextSpans spans = richText ? RichTextMarkup::Parse(text, fontSize) : TextSpans{TextSpan{text, {}}};
    TextLayoutSettings settings;
    settings.font = font;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    settings.maxWidth = maxWidth * ppu;
    const TextBlock block = TextLayout::Lay(spans, settings, fonts);
    // The block's rectangle placed so that the anchor point is the origin.
    const int a = static_cast<int>(anchor);
    // Column and row of the anchor as fractions of the block. Anchor value 5 gives across 1 and
    // down 0.5, so a 200 by 40 block gets the area (-200, -20, 200, 40): the origin is in the
    // middle of its right edge.
    const float across = (a % 3) * 0.5f, down = (a / 3) * 0.5f;
    const Rect area(-across * block.width, down * block.height - block.height, block.width, block.height);
    quads_.clear();
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const Vector2 origin = block.LineOrigin(i, area, anchor);
        for (const LaidRun& run : block.lines[i].runs) {
            TextDraw draw;
            draw.text = run.text;
            draw.font = font;
            draw.size = static_cast<float>(run.size);
            draw.bold = run.style.bold;
            draw.italic = run.style.italic;
            // A colour from the markup replaces the component's, but its alpha is multiplied by
            // the component's, so fading color fades tagged text too: 0.5 and 0.5 give 0.25.
            draw.color = run.style.color ? Color(run.style.color->r, run.style.color->g, run.style.color->b,
                                                 run.style.color->a * color.a)
                                         : color;
            draw.origin = {origin.x + run.x, origin.y};
            fonts.AppendQuads(draw, quads_);
        }
    }
    pixelSize_ = {block.width, block.height};
    built_ = CurrentKey();
    hasBuilt_ = true;
}

Vector2 TextMesh::size() {
    if (!hasBuilt_ || !(built_ == CurrentKey())) Rebuild();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return pixelSize_ / ppu;
}

void TextMesh::Submit(RenderQueue& queue) {
    if (text.empty()) return;
    if (!hasBuilt_ || !(built_ == CurrentKey())) Rebuild();
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    Matrix4x4 scale;
    // Applied before the object's matrix: at 100 pixels per unit, 48 pixels span 0.48 units before
    // the object's own scale.
    scale.at(0, 0) = scale.at(1, 1) = scale.at(2, 2) = 1 / ppu;
    queue.AddQuads(transform()->localToWorldMatrix() * scale, quads_, transform()->position());
}
