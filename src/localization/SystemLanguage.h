#pragma once
// The device's language: the first of the device's language preferences
// (DeviceLanguages: the locale variables on the desktop, the browser's list on
// the web) that names a language; "C" and "POSIX" name none and the next one
// is asked.
#include <string>
#include <string_view>
#include <vector>

#include "localization/LanguageCode.h"

namespace Texts::SystemLanguage {

// The device's language by its English name ("Spanish", "German"), or
// "Unknown" when the device names none that is known.
std::string Name();

// The English name of the first preference that names a language, most
// wanted first; "Unknown" when none does or that one is not known.
std::string NameFromPreferences(const std::vector<std::string>& preferences);

// English name of the language of one locale value: "es_ES.UTF-8",
// "pt-BR", "de_DE@euro", "fr" or the English name itself; "Unknown" else.
std::string NameFromLocale(std::string_view locale);

// The game's languages by the device's: a name containing "Spanish",
// "French", "Russian", "Portuguese", "Italian", "German" or "Indonesian"
// (tested in that order) gives ES, FR, RU, PT, IT, DE or ID; every other
// language is played in English. The table ships all eight columns, so a
// device in any of them gets its own.
LanguageCode FromName(std::string_view englishName);

// The game's language for this device: FromName(Name()).
LanguageCode OfDevice();

}  // namespace Texts::SystemLanguage
