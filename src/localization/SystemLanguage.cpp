/*
 * Turns the device's locale preferences into one of the game's languages in two steps.
 * NameFromPreferences picks the first entry that names a language and NameFromLocale translates it
 * to an English name through kNames; FromName then maps that name to a LanguageCode. An
 * unrecognised language travels through as "Unknown" and comes out as EN.
 */
#include "localization/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/host/DeviceLanguages.h"

namespace Texts::SystemLanguage {

namespace {

// ISO 639-1 codes of the languages a phone commonly reports, with their
// English names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kNames = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "Serbian"},    {"hr", "Croatian"},   {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
}};

constexpr std::string_view kUnknown = "Unknown";

std::string Lower(std::string_view text) {
    // The cast to unsigned char in the lambda below matters: std::tolower is undefined for
    // negative values, which bytes above 127 can be where char is signed.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "es_ES.UTF-8" -> "es": the language part ends at the territory, codeset or
// modifier (and, in LANGUAGE, at the next entry).
std::string_view LanguagePart(std::string_view locale) {
    // With no separator find_first_of gives npos and substr keeps the whole value, so "fr" stays
    // "fr", while "pt-BR" becomes "pt" and an empty value stays empty.
    return locale.substr(0, locale.find_first_of("_-.@:"));
}

bool SaysNothing(std::string_view language) {
    // Compared after the cut and with case kept, so "C.UTF-8" counts as "C" and is passed over.
    return language.empty() || language == "C" || language == "POSIX";
}

}  // namespace

std::string NameFromLocale(std::string_view locale) {
    std::string language = Lower(LanguagePart(locale));
    for (const auto& [code, name] : kNames) {
        // Either form matches whatever its case: "ES" is lowered to the code "es", and "Spanish"
        // to "spanish", which equals the lowered name.
        if (language == code || language == Lower(name)) {
            return std::string(name);
        }
    }
    return std::string(kUnknown);
}

std::string NameFromPreferences(const std::vector<std::string>& preferences) {
    for (const std::string& preference : preferences) {
        if (!SaysNothing(LanguagePart(preference))) {
            // The first entry that names a language decides, even when kNames lacks it: "C",
            // "xx_YY", "es" gives "Unknown", not "Spanish".
            return NameFromLocale(preference);
        }
    }
    return std::string(kUnknown);
}

std::string Name() { return NameFromPreferences(DeviceLanguages()); }

LanguageCode FromName(std::string_view englishName) {
    constexpr std::array<std::pair<std::string_view, LanguageCode>, 7> kRules = {{
        {"Spanish", LanguageCode::ES},    {"French", LanguageCode::FR}, {"Russian", LanguageCode::RU},
        {"Portuguese", LanguageCode::PT}, {"Italian", LanguageCode::IT}, {"German", LanguageCode::DE},
        {"Indonesian", LanguageCode::ID},
    }};
    for (const auto& [name, language] : kRules) {
        // A substring test, so a longer name that contains a listed one also matches, and the
        // first rule that fits wins.
        if (englishName.find(name) != std::string_view::npos) {
            return language;
        }
    }
    return LanguageCode::EN;
}

LanguageCode OfDevice() { return FromName(Name()); }

}  // namespace Texts::SystemLanguage
