// The CSV reader and the text table built on it, with a lookup in every language.
#include "FuzzSupport.h"
#include "localization/Texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SharedEngine();
    const Texts::Texts texts(fuzz::Text(data, size), "fuzz.csv");
    for (Texts::LanguageCode language : Texts::kAllLanguages) texts.GetText(language, "Code");
    return 0;
}
