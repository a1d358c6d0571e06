#pragma once
// The languages the device's user asked for, most wanted first, as the device
// writes them ("de_DE.UTF-8", "pt-BR", "C"). On the desktop these are the
// locale variables in the order gettext asks them: LC_ALL, LC_MESSAGES, LANG,
// then the first entry of LANGUAGE (unset and empty ones are left out). In a
// browser they are the browser's own list, navigator.languages, or
// navigator.language where a browser keeps no list: a page has no locale
// environment of its own to ask.
#include <string>
#include <vector>

std::vector<std::string> DeviceLanguages();
