#pragma once
// A localized label: shows the text of one key of the scene's text table in
// the language in use (GeneralManager's language_), and looks it up again
// within a frame whenever that language changes. Screens that change the key
// set textCode and call CheckAndChangeText.
//
// The text goes to the label's plain UI text, else its rich-text UI label,
// else its rich-text label in the world (a TextMesh). With autoSizeFitter the
// parent's rectangle is resized at the end of the frame to this label's size
// plus offsetSizeFitter (the label's own size follows its text when it fits
// to it). An empty key shows "Missing" in every language.
#include <string>

#include "localization/LanguageCode.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"

class RectTransform;
class RichText;
class Text;
class TextMesh;

class SetText : public Component {
public:
    std::string textCode;
    bool toUpperCase = false;
    bool autoSizeFitter = false;
    Vector2 offsetSizeFitter;

    void CheckAndChangeText();
    std::string GetRawText() const { return text_; }

    void Awake() override;
    void Update() override;
    static void Describe(Schema<SetText>& s);

private:
    void FindReferences();
    void ApplyText(std::string text);
    Routine ResizeCo();

    bool textChanged = false;
    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
    std::string text_;
    Ref<RectTransform> rectTransform_;
    Ref<Text> uiText_;
    Ref<RichText> uiRichText_;
    Ref<TextMesh> worldText_;
};
