#pragma once
// Whether a label's box holds each of a set of texts of the text table in all
// eight languages, at 22 px or more with the game's own font: boxes are sized
// for the longest language, not for English. Shared by the screens' fit tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LanguageCode.h"
#include "localization/Texts.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TextFit {

constexpr int kSmallestText = 22;
constexpr float kSlack = 0.5f;  // rounding in the layout

// `text` laid out in `label` (the label keeps it); false when it overflows or shrinks below 22 px.
inline void ExpectFits(Label& label, const std::string& text, const std::string& what) {
    label.text = text;
    const Vector2 box = label.rectTransform()->rect().size();
    const TextBlock block = label.LayOut();
    SCOPED_TRACE(what + ": \"" + text + "\"");
    EXPECT_GE(label.shownFontSize(), kSmallestText);
    EXPECT_LE(block.width, box.x + kSlack);
    EXPECT_LE(block.height, box.y + kSlack);
}

// Every key of `keys` in every language; the number of texts tried.
inline int ExpectKeysFit(Label& label, const Texts::Texts& table, const std::vector<std::string>& keys,
                         const std::string& path) {
    int tried = 0;
    for (const std::string& key : keys) {
        for (Texts::LanguageCode language : Texts::kAllLanguages) {
            const std::string text = table.GetText(language, key);
            EXPECT_EQ(text.find("Key Not Found"), std::string::npos) << key << " is in the text table";
            ExpectFits(label, text, path + " " + key + " in " + std::string(Texts::ToString(language)));
            ++tried;
        }
    }
    return tried;
}

}  // namespace TextFit
