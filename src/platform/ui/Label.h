#pragma once
// Base of the text labels: the text and how it is set in the label's
// rectangle (font, size, alignment, wrapping at the rectangle's width, line
// spacing, colour). With bestFit the size shrinks from maxSize toward minSize
// until the text fits the rectangle. fitWidthToText / fitHeightToText make the
// rectangle follow the text instead (its preferred width on unbroken lines,
// its height at the rectangle's width), applied by the canvas after the
// frame's game code, so code that waits for the end of the frame reads the
// fitted size.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/text/TextAnchor.h"
#include "platform/text/TextLayout.h"

class TextMeasure;

class Label : public Graphic {
public:
    std::string text;
    std::string font;  // a font resource; empty for the default face
    int fontSize = 24;
    bool bold = false;  // the whole label in the family's bold face (titles)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool fitWidthToText = false;
    bool fitHeightToText = false;

    // Whether markup (<b>, <color=...>) styles the text or shows as typed.
    virtual bool richText() const = 0;

    // The size the text is set in (after best fit).
    int shownFontSize() const;
    // The text set in the label's rectangle as it is drawn.
    TextBlock LayOut() const;
    // Width on unbroken lines, and height at the rectangle's width.
    Vector2 preferredSize() const;
    // Applies fitWidthToText / fitHeightToText to the rectangle.
    void FitToText();

    void Draw(UiPainter& painter) const override;

    // The backend that measures text: the game's fonts (FontLibrary) unless another is installed.
    static const TextMeasure& textMeasure();
    static void SetTextMeasure(const TextMeasure* measure);

    static void Describe(Schema<Label>& s);

private:
    TextBlock LayAt(int size, float maxWidth) const;
    bool Fits(int size, Vector2 area) const;
};
