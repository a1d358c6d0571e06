#pragma once
// One picture of a SetImageByLang and the language it is for. Scene files
// write it as {"sp": "Pictures/Title_es", "languageCode": "ES"} (the language
// by its member name, or by its number).
#include <memory>

#include "localization/LanguageCode.h"
#include "platform/schema/FieldTraits.h"

class Sprite;

class LangImage {
public:
    std::shared_ptr<Sprite> sp;
    Texts::LanguageCode languageCode = Texts::LanguageCode::EN;
};

template <>
struct FieldTraits<LangImage> {
    static void Load(LangImage& v, const json& j, LoadContext& ctx);
    static void Save(const LangImage& v, json& out);
    static void Copy(LangImage& d, const LangImage& s, const CopyContext&) { d = s; }
};
