#pragma once
// The device's language. On the desktop that is the locale environment, read
// as gettext users know it: LC_ALL, then LC_MESSAGES, then LANG, then the
// first entry of LANGUAGE; a variable that is unset, empty, "C" or "POSIX"
// says nothing about a language and the next one is asked.
#include <string>
#include <string_view>

#include "localization/LanguageCode.h"

namespace Texts::SystemLanguage {

// The device's language by its English name ("Spanish", "German"), or
// "Unknown" when the environment names none that is known.
std::string Name();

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
