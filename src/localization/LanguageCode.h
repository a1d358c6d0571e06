#pragma once
// The languages the game ships texts for. The member names are, letter for
// letter, the headers of the language columns in the text table, so the
// table's header row is parsed with ParseLanguageCode.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Texts {

enum class LanguageCode : std::int32_t {
    EN = 0,  // English; also what every unset language field holds
    ES = 1,  // Spanish
    FR = 2,  // French
    PT = 3,  // Portuguese
    IT = 4,  // Italian
    DE = 5,  // German
    RU = 6,  // Russian
    ID = 7,  // Indonesian
};

inline constexpr std::array<LanguageCode, 8> kAllLanguages = {
    LanguageCode::EN, LanguageCode::ES, LanguageCode::FR, LanguageCode::PT,
    LanguageCode::IT, LanguageCode::DE, LanguageCode::RU, LanguageCode::ID,
};

// The member name: "EN", "ES", ...
constexpr std::string_view ToString(LanguageCode language) {
    constexpr std::array<std::string_view, 8> names = {"EN", "ES", "FR", "PT", "IT", "DE", "RU", "ID"};
    auto index = static_cast<std::size_t>(language);
    return index < names.size() ? names[index] : std::string_view("??");
}

// Exact, case-sensitive member names only: a column headed "en" or " EN" is a
// mistake in the table, not English.
constexpr std::optional<LanguageCode> ParseLanguageCode(std::string_view name) {
    for (LanguageCode language : kAllLanguages) {
        if (ToString(language) == name) {
            return language;
        }
    }
    return std::nullopt;
}

}  // namespace Texts
