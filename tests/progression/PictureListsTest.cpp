// The manager's picture lists are pictures loaded with it: a path that names
// no picture stops the load, naming the file, the list and the entry.
#include <gmock/gmock.h>

#include "ProgressionTest.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneError.h"

namespace {

// Writes small scene files, loads them with the engine and looks at the picture lists of the
// GeneralManager they describe. A good path must end up as a sprite in the list, and a path
// without a picture must end the load with a SceneError that says where it stands. The fixture
// adds nothing to ProgressionTest and only gives these tests their own suite name.
class PictureListsTest : public ProgressionTest {};

TEST_F(PictureListsTest, EveryEntryIsALoadedPictureAndAMissingOneFailsTheLoadAtItsEntry) {
    const std::string good = Resources::Find("UiCheck/Panel", {".svg", ".png"}) ? "UiCheck/Panel" : "";
    ASSERT_FALSE(good.empty()) << "a picture shipped with the game";
    const auto ok = WriteFile("Pictures.json", R"({"objects": [{"name": "Managers", "components": [
        {"type": "GeneralManager", "personajePlayerP": ["K0"], "cargamentosSprite": [")" + good + R"(", ")" + good +
                                                   R"("]}]}]})");
    engine->LoadSceneNow(ok, "Pictures", -1);
    GeneralManager* manager = GeneralManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->cargamentosSprite.size(), 2u);
    // The entry has to equal what Sprite::Load gives for the same path, and the width check after
    // it shows that a real picture is behind it.
    EXPECT_EQ(manager->cargamentosSprite[1], Sprite::Load(good));
    EXPECT_GT(manager->cargamentosSprite[1]->size().x, 0);

    // The old engine is destroyed in a step of its own. Assigning the new one directly would
    // construct it while the old one still exists.
    engine.reset();
    engine = std::make_unique<Engine>();
    const auto bad = WriteFile("BadPictures.json", R"({"objects": [{"name": "Managers", "components": [
        {"type": "GeneralManager", "personajePlayerP": ["K0"], "notifQuestSprite": [")" + good + R"(", "Nope/Absent"]}]}]})");
    try {
        engine->LoadSceneNow(bad, "BadPictures", -1);
        // Reached only when the load returns normally. An exception of another type passes the
        // catch below and fails the test as well.
        FAIL() << "a missing picture must fail the load";
    } catch (const SceneError& e) {
        const std::string message = e.what();
        EXPECT_THAT(message, ::testing::HasSubstr("BadPictures.json"));
        EXPECT_THAT(message, ::testing::HasSubstr("Managers"));
        EXPECT_THAT(message, ::testing::HasSubstr("notifQuestSprite"));
        // Entries count from 0: the good picture is [0] and the missing one [1].
        EXPECT_THAT(message, ::testing::HasSubstr("[1]"));
        EXPECT_THAT(message, ::testing::HasSubstr("Nope/Absent"));
    }
}

}  // namespace
