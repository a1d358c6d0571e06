/*
 * Reads and writes one language picture as JSON, turning bad input into field errors.
 */
#include "localization/LangImage.h"

#include <string>
#include <nlohmann/json.hpp>

#include "platform/render/Sprite.h"

void FieldTraits<LangImage>::Load(LangImage& v, const json& j, LoadContext& ctx) {
    if (!j.is_object()) fieldjson::Fail("{\"sp\": picture, \"languageCode\": language}", j);
    // operator[] on a const json needs an existing key, so contains is tested first.
    if (!j.contains("sp")) throw FieldError("a language picture needs \"sp\"");
    try {
        FieldTraits<std::shared_ptr<Sprite>>::Load(v.sp, j["sp"], ctx);
    } catch (const FieldError& e) {
        // The prefix tells which member of the entry failed.
        throw FieldError(std::string("sp: ") + e.what());
    }
    // A missing language means EN, and passes through the same name check as a written one.
    const json& code = j.contains("languageCode") ? j["languageCode"] : json("EN");
    if (code.is_string()) {
        const auto language = Texts::ParseLanguageCode(code.get<std::string>());
        if (!language) throw FieldError("languageCode: '" + code.get<std::string>() + "' is not a language (EN, ES, FR, PT, IT, DE, RU, ID)");
        v.languageCode = *language;
        return;
    }
    // The array size bounds the number: 7 is accepted, 8 and -1 fail.
    if (!code.is_number_integer() || code.get<int>() < 0 || code.get<int>() >= static_cast<int>(Texts::kAllLanguages.size())) {
        fieldjson::Fail("a language: a name like \"ES\" or a number 0..7", code);
    }
    v.languageCode = static_cast<Texts::LanguageCode>(code.get<int>());
}

// The language is written by name, so an entry loaded as 1 is saved as "ES".
void FieldTraits<LangImage>::Save(const LangImage& v, json& out) {
    json sprite;
    FieldTraits<std::shared_ptr<Sprite>>::Save(v.sp, sprite);
    out = {{"sp", std::move(sprite)}, {"languageCode", std::string(Texts::ToString(v.languageCode))}};
}
