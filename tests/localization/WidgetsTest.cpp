// The localized widgets: labels and pictures that follow the language in use,
// the per-scene text container, fallbacks, capitals and the parent resize.
#include <gmock/gmock.h>

#include "platform/ui/SceneFixture.h"
#include "localization/GameTextsContainer.h"
#include "localization/SetImageByLang.h"
#include "localization/SetText.h"
#include "platform/scene/SceneError.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "progression/GeneralManager.h"

using Texts::LanguageCode;

// Drives the localized widgets through whole scenes: a test loads a fixture scene, runs frames,
// changes the language and reads what the components show. The language lives in
// GeneralManager::Instance, and Speak writes it there without telling any widget. The widgets
// notice it while a frame runs, so Frames must follow Speak before anything is checked. Their
// texts come from the scene's GameTextsContainer, and a label without one stays empty. The helpers
// expect an object with the right component at the given path under Canvas.
class Widgets : public SceneFixture {
protected:
    Widgets() : SceneFixture(std::filesystem::path(HAYRIDE_TEST_DIR) / "localization/fixtures/widgets") {}

    static std::string Shown(const std::string& label) { return At("Canvas/" + label)->GetComponent<Text>()->text; }
    // Needs a live GeneralManager, so the tests call it after Load.
    static void Speak(LanguageCode language) { GeneralManager::Instance->language_ = language; }
    // Returns the shared pointer itself: the tests compare identity, not pixels, and so rely on
    // Sprite::Load giving the same object for the same path.
    static std::shared_ptr<Sprite> Picture(const std::string& image) {
        return At("Canvas/" + image)->GetComponent<Image>()->sprite;
    }
};

TEST_F(Widgets, ChangingTheLanguageRelabelsEveryWidgetWithinAFrame) {
    Load("Widgets");
    Frames(1);
    EXPECT_EQ(Shown("Hello"), "Hello");
    EXPECT_EQ(At("Canvas/Bye")->GetComponent<RichText>()->text, "GOODBYE");
    EXPECT_EQ(At("Sign")->GetComponent<TextMesh>()->text, "Hello") << "a label in the world";
    EXPECT_EQ(Picture("Flag"), Sprite::Load("Pictures/flag_en"));

    Speak(LanguageCode::ES);
    Frames(1);
    EXPECT_EQ(Shown("Hello"), "Hola");
    // Capitals are needed beyond ASCII: Ó here and the Cyrillic letters below.
    EXPECT_EQ(At("Canvas/Bye")->GetComponent<RichText>()->text, "ADIÓS");
    EXPECT_EQ(At("Sign")->GetComponent<TextMesh>()->text, "Hola");
    EXPECT_EQ(Picture("Flag"), Sprite::Load("Pictures/flag_es2")) << "of two pictures for a language the later one shows";
    EXPECT_EQ(At("Canvas/Flag")->GetComponent<RectTransform>()->sizeDelta, (Vector2{50, 30})) << "at its own size";
    EXPECT_EQ(Picture("Plain"), Sprite::Load("Pictures/flag_none")) << "no picture for the language: the scene's stays";

    Speak(LanguageCode::RU);
    Frames(1);
    EXPECT_EQ(Shown("Hello"), "Привет");
    EXPECT_EQ(At("Canvas/Bye")->GetComponent<RichText>()->text, "ПОКА");
    EXPECT_EQ(Picture("Plain"), Sprite::Load("Pictures/flag_ru"));
    // The picture kept is the Spanish one shown last, not the English one from the start.
    EXPECT_EQ(Picture("Flag"), Sprite::Load("Pictures/flag_es2")) << "nothing for RU: the last picture stays";
}

TEST_F(Widgets, FallbacksShowOnTheLabelsInCapitalsWhereAsked) {
    Load("Widgets");
    Frames(1);
    EXPECT_EQ(Shown("Empty"), "Missing");
    EXPECT_EQ(Shown("Absent"), "nope Key Not Found");
    // Capitals apply to fallback texts too, not only to texts found in the table.
    EXPECT_EQ(Shown("Blank"), "NOTEXTFOUND");
    // The four characters \r\n become a line break on the label; the raw text keeps them.
    EXPECT_EQ(Shown("Escaped"), "a\r\nb Key Not Found");
    EXPECT_EQ(At("Canvas/Escaped")->GetComponent<SetText>()->GetRawText(), "a\\r\\nb Key Not Found");
    // The raw text is already in capitals, so capitals come before it is stored, while the escaped
    // line breaks are converted only for the label.
    EXPECT_EQ(At("Canvas/Bye")->GetComponent<SetText>()->GetRawText(), "GOODBYE");

    Speak(LanguageCode::ES);
    Frames(1);
    EXPECT_EQ(Shown("Empty"), "Missing") << "a label without a key says so in every language";
    EXPECT_EQ(Shown("Blank"), "NOTEXTFOUND");
}

TEST_F(Widgets, TheParentIsResizedToTheLabelPlusTheOffsetAtTheEndOfTheFrame) {
    Load("Widgets");
    auto* box = At("Canvas/Box")->GetComponent<RectTransform>();
    auto* caption = At("Canvas/Box/Caption")->GetComponent<RectTransform>();
    EXPECT_EQ(box->sizeDelta, (Vector2{10, 10})) << "nothing before the frame ends";
    Frames(1);
    // The box is the caption's size plus a fixed offset. Further down a 200x50 caption gives
    // 220x60, an offset of 20x10, so 140x40 here stands for a caption of 120x30.
    EXPECT_EQ(box->sizeDelta, (Vector2{140, 40}));
    EXPECT_THAT(Log::Lines(), ::testing::Contains("ResizeCo"));

    caption->sizeDelta = {200, 50};
    At("Canvas/Box/Caption")->GetComponent<SetText>()->CheckAndChangeText();
    // Checking the text again asks for a new resize, but that too waits for the end of the frame,
    // so the box still has its old size.
    EXPECT_EQ(box->sizeDelta, (Vector2{140, 40}));
    Frames(1);
    EXPECT_EQ(box->sizeDelta, (Vector2{220, 60}));
}

TEST_F(Widgets, ALabelWithoutAContainerShowsNothingAndKeepsTrying) {
    Load("NoContainer");
    Frames(3);
    EXPECT_EQ(Shown("Hello"), "");
    // The container arrives after the label has already run for three frames without one. The
    // label must find it by itself, with no reload.
    GameObject::Create("Texts")->AddComponent<GameTextsContainer>();
    Frames(1);
    EXPECT_EQ(Shown("Hello"), "Hello");
}

TEST_F(Widgets, ALabelNeverShownTakesItsKeyAndIsCurrentWhenShown) {
    Load("Widgets");
    Frames(1);
    GameObject* later = At("Canvas/Later");
    auto* widget = later->GetComponent<SetText>();
    widget->textCode = "bye";
    // The call works on an object that was never active and takes effect at once, with no frame in
    // between.
    widget->CheckAndChangeText();
    EXPECT_EQ(later->GetComponent<Text>()->text, "Goodbye");
    later->SetActive(true);
    Frames(1);
    // Activation runs the widget's normal start, which must keep the key set above rather than
    // bring back an earlier text.
    EXPECT_EQ(later->GetComponent<Text>()->text, "Goodbye");
}

TEST_F(Widgets, EachSceneBuildsItsOwnTableAndALaterContainerStaysIdle) {
    Load("Widgets");
    Frames(1);
    GameTextsContainer* first = GameTextsContainer::Instance.get();
    ASSERT_NE(first, nullptr);
    // A second container in the same scene neither replaces Instance nor builds a table, as the
    // empty texts_ shows.
    auto* idle = GameObject::Create("MoreTexts")->AddComponent<GameTextsContainer>();
    EXPECT_EQ(GameTextsContainer::Instance.get(), first);
    EXPECT_FALSE(idle->texts_.has_value());
    EXPECT_FALSE(idle->IsDestroyPending()) << "it is not removed";

    SceneManager::LoadScene("Widgets");
    Frames(1);
    GameTextsContainer* next = GameTextsContainer::Instance.get();
    ASSERT_NE(next, nullptr) << "the next scene's container took over";
    // The first container belonged to the scene just replaced, so only its address is compared; it
    // must not be dereferenced after the load.
    EXPECT_NE(next, first);
    ASSERT_TRUE(next->texts_.has_value());
    EXPECT_TRUE(next->texts_->Built());
    Speak(LanguageCode::ES);
    Frames(1);
    // Spanish was never shown before the reload, so this text proves that the labels read the new
    // container's table.
    EXPECT_EQ(Shown("Hello"), "Hola");
}

TEST_F(Widgets, ABadLanguagePictureFailsTheLoadSayingWhy) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // One fault per row: an unknown name, a number above 7, a picture that does not exist, and a
    // missing "sp".
    const Case cases[] = {
        {R"({"sp": "Pictures/flag_en", "languageCode": "XX"})", "languageCode: 'XX' is not a language"},
        {R"({"sp": "Pictures/flag_en", "languageCode": 9})", "a language: a name like \"ES\" or a number 0..7"},
        {R"({"sp": "Pictures/nothing", "languageCode": "ES"})", "sp: no picture 'Pictures/nothing'"},
        {R"({"languageCode": "ES"})", "a language picture needs \"sp\""},
    };
    for (const Case& c : cases) {
        // Each entry is spliced into a scene that holds nothing but this one widget, so the entry
        // is what makes the load fail. The closing string ends the picture list, the component,
        // the object and the scene.
        const auto file = WriteFile("Bad.json", std::string(R"({"objects": [{"name": "Flag", "components": [
            {"type": "SetImageByLang", "langImages": [)") + c.entry + "]}]}]}");
        try {
            engine->LoadSceneNow(file, "Bad", -1);
            // Without this line a load that wrongly succeeds would skip the catch block and the
            // test would pass unnoticed.
            ADD_FAILURE() << "loaded: " << c.entry;
        } catch (const SceneError& e) {
            // The message must name the field as well as the reason, so that whoever edits the
            // scene can find the bad entry.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("langImages"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.entry;
        }
    }
}
