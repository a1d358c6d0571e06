#include "platform/host/DeviceLanguages.h"

#include <algorithm>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's list as one text, its entries parted by new lines, written
// into `out` (at most `size` bytes); the length of the whole text.
EM_JS(int, BrowserLanguagesInto, (char* out, int size), {
    var list = (typeof navigator === 'object' && navigator.languages && navigator.languages.length)
                   ? Array.from(navigator.languages)
                   : [(typeof navigator === 'object' && navigator.language) || ''];
    var text = list.join('\n');
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text);
});
#else
#include <cstdlib>
#endif

std::vector<std::string> DeviceLanguages() {
    std::vector<std::string> languages;
#ifdef __EMSCRIPTEN__
    std::string text(256, '\0');
    int length = BrowserLanguagesInto(text.data(), static_cast<int>(text.size()));
    if (length >= static_cast<int>(text.size())) {
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        length = BrowserLanguagesInto(text.data(), static_cast<int>(text.size()));
    }
    text.resize(static_cast<std::size_t>(length));
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) languages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
#else
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view entry(value);
        // LANGUAGE is a list of its own, "pt_BR:pt:en": its first entry speaks for it.
        if (std::string_view(variable) == "LANGUAGE") entry = entry.substr(0, entry.find(':'));
        if (!entry.empty()) languages.emplace_back(entry);
    }
#endif
    return languages;
}
