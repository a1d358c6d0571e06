/*
 * Looks up a key's text in the manager's language and writes it to whichever label component the
 * object has. Awake blanks the label and makes the first attempt; Update repeats it each frame
 * until one succeeds, and again when the language differs from the one last applied.
 * CheckAndChangeText does the lookup, and ApplyText handles line breaks, the choice of label and
 * the optional resize.
 */
#include "localization/SetText.h"

#include "localization/GameTextsContainer.h"
#include "platform/core/Log.h"
#include "platform/schema/Schema.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/text/UnicodeCase.h"
#include "progression/GeneralManager.h"

namespace {
constexpr const char* kMissing = "Missing";

// The four characters backslash, r, backslash, n.
std::string LineBreaks(std::string text) {
    static const std::string escaped = "\\r\\n";
    // The search resumes two characters on, just past the CR LF that replaced the four-character
    // escape.
    for (size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 2)) {
        text.replace(at, escaped.size(), "\r\n");
    }
    return text;
}
}  // namespace

void SetText::Describe(Schema<SetText>& s) {
    s.Field("textCode", &SetText::textCode);
    s.Field("toUpperCase", &SetText::toUpperCase);
    s.Field("autoSizeFitter", &SetText::autoSizeFitter);
    s.Field("offsetSizeFitter", &SetText::offsetSizeFitter);
    s.Operation("CheckAndChangeText", &SetText::CheckAndChangeText);
}

void SetText::FindReferences() {
    // Also on demand: a screen may set the key of a label that has never been shown.
    if (!rectTransform_) rectTransform_ = GetComponent<RectTransform>();
    if (!uiText_) uiText_ = GetComponent<Text>();
    if (!uiRichText_) uiRichText_ = GetComponent<RichText>();
    if (!worldText_) worldText_ = GetComponent<TextMesh>();
}

void SetText::Awake() {
    FindReferences();
    if (!GeneralManager::Instance) return;
    // Clears the label first, so that it stays blank rather than showing its earlier text if the
    // table is not there yet.
    ApplyText("");
    CheckAndChangeText();
}

void SetText::Update() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return;
    if (textChanged && language_ == manager->language_) return;
    CheckAndChangeText();
}

void SetText::CheckAndChangeText() {
    GeneralManager* manager = GeneralManager::Instance.get();
    if (!manager) return;
    // A label without a key says so in every language, table or not.
    if (textCode.empty()) {
        language_ = manager->language_;
        ApplyText(kMissing);
        textChanged = true;
        return;
    }
    GameTextsContainer* container = GameTextsContainer::Instance.get();
    // Returns before language_ and textChanged are touched, so Update sees the label as still out
    // of date and asks again next frame.
    if (!container || !container->texts_) return;
    language_ = manager->language_;
    std::string text = container->texts_->GetText(language_, textCode);
    // This also upper-cases the table's fallback answers, such as a key followed by " Key Not
    // Found".
    if (toUpperCase) text = UnicodeCase::ToUpper(text);
    // GetRawText returns this copy, taken after upper-casing but before ApplyText turns escaped
    // line breaks into real ones.
    text_ = text;
    ApplyText(std::move(text));
    textChanged = true;
}

void SetText::ApplyText(std::string text) {
    FindReferences();
    text = LineBreaks(std::move(text));
    // Only the first label found receives the text, so moving it in each branch is sound.
    if (Text* t = uiText_.get()) {
        t->text = std::move(text);
    } else if (RichText* r = uiRichText_.get()) {
        r->text = std::move(text);
    } else if (TextMesh* w = worldText_.get()) {
        w->text = std::move(text);
    }
    if (autoSizeFitter) {
        Log::Write("ResizeCo");
        StartCoroutine(ResizeCo());
    }
}

Routine SetText::ResizeCo() {
    co_await EndOfFrame{};
    RectTransform* own = rectTransform_.get();
    RectTransform* parent = own ? own->parentRect() : nullptr;
    if (parent) parent->sizeDelta = own->sizeDelta + offsetSizeFitter;
}
