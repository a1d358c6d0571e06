// Every letter the game shows in any of its eight languages has a glyph of its
// own in the game's font, regular and bold: the whole text table (Cyrillic,
// accents, the Spanish and French marks) and the language list's names, which
// the menu scene spells out itself. A character the font lacks would show as a
// stand-in box.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "ProcessRun.h"
#include "platform/render/FontLibrary.h"

namespace {
namespace fs = std::filesystem;

void ExpectEveryLineDrawable(const fs::path& file) {
    const std::string text = ReadWholeFile(file);
    ASSERT_FALSE(text.empty()) << file;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        for (bool bold : {false, true}) {
            EXPECT_TRUE(FontLibrary::Get().Provides("", line, bold))
                << file.filename().string() << ":" << number << (bold ? " (bold)" : "")
                << " has a character the font lacks: " << line;
        }
    }
}
}  // namespace

TEST(TextGlyphs, TheFontDrawsEveryLetterOfTheTextTableAndTheLanguageNames) {
    const fs::path assets(HAYRIDE_ASSET_DIR);
    ExpectEveryLineDrawable(assets / "resources" / "Texts.csv");
    ExpectEveryLineDrawable(assets / "scenes" / "MenuPrincipal.json");
    EXPECT_TRUE(FontLibrary::Get().Provides("", "Русский Español Français Português", true));
    EXPECT_FALSE(FontLibrary::Get().Provides("", "\xE4\xBD\xA0\xE5\xA5\xBD", false)) << "the check can fail: no CJK in the font";
}
