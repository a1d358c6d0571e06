// hayride-tools check-texts: whether the game can build its text table from a
// file, with warnings for what would show wrongly on screen.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ReadTextFile.h"
#include "ToolCommands.h"
#include "localization/TextKeys.h"
#include "localization/Texts.h"
#include "platform/core/Log.h"

namespace {

// Length of the UTF-8 sequence that starts at `at`, or 0 when it is malformed
// (bad lead byte, missing continuation, overlong form, surrogate, > U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    // The cast matters where char is signed: byte 0xC3 would otherwise be negative and pass the
    // ASCII test below.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80) {
        length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 match no branch, since they could only encode characters below U+0080 in
        // two bytes. Bare continuation bytes 0x80 to 0xBF and leads above 0xF4 also leave length
        // at 0.
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // Checked before the loop, so no byte past the end is read. A text that ends in a lone 0xE2,
    // which promises three bytes, is rejected here.
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // For four lead bytes the second byte has a narrower range than other continuations. ED A0 80
    // passes the loop above, yet it decodes to U+D800, a surrogate, and is refused because 0xA0 is
    // not below the limit for 0xED.
    unsigned char second = length > 1 ? byte(at + 1) : 0;
    bool overlongOrOut = (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
                         (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90);
    return overlongOrOut ? 0 : length;
}

// The text columns reach the screen's font as UTF-8; a table saved in another
// encoding shows garbage in every accented or Cyrillic letter.
void WarnAboutEncoding(const std::string& path, std::string_view text) {
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            std::fprintf(stderr, "warning: %s:%zu: not UTF-8 (byte 0x%02X); save the table as UTF-8\n",
                         path.c_str(), line, static_cast<unsigned char>(text[at]));
            // One warning per file, at the first bad byte. Going on would need a step of its own,
            // as a length of 0 would keep the loop on the same byte.
            return;
        }
        // A newline is a one-byte sequence, and bytes inside longer sequences are 0x80 or above,
        // so looking at the first byte of each sequence counts every line end.
        line += text[at] == '\n' ? 1 : 0;
        at += length;
    }
}

// Reads the CSV a second time, because the warnings need line numbers and column names. Every cell
// must be text and every record must have a slot for each header column: std::get throws on
// another kind of cell.
void WarnAboutEmptyTexts(const std::string& path, std::string_view text) {
    Texts::CsvTable table = Texts::CSVReader::ReadTable(text);
    for (const Texts::CsvRecord& record : table.records) {
        const auto& key = std::get<std::string>(*record.AtSlot(0));
        // Slot 0 holds the key, so the language texts start at 1.
        for (std::size_t column = 1; column < table.header.size(); ++column) {
            if (std::get<std::string>(*record.AtSlot(column)).empty()) {
                std::fprintf(stderr, "warning: %s:%zu: the %s text of '%s' is empty (shows \"%s\")\n", path.c_str(),
                             record.Line(), table.header[column].c_str(), key.c_str(),
                             std::string(Texts::Texts::kNoTextFound).c_str());
            }
        }
    }
}

// Makes two separate checks, required keys and then language columns. Both only warn, so neither
// changes the exit status.
void WarnAboutMissingKeys(const std::string& path, const Texts::Texts& table) {
    for (const std::string& key : Texts::TextKeys::Required()) {
        if (!table.Contains(key)) {
            std::fprintf(stderr, "warning: %s: no key '%s'; the game forms it at run time\n", path.c_str(),
                         key.c_str());
        }
    }
    auto languages = table.Languages();
    for (Texts::LanguageCode language : Texts::kAllLanguages) {
        if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
            std::fprintf(stderr, "warning: %s: no %s column; that language would show the EN texts\n",
                         path.c_str(), std::string(Texts::ToString(language)).c_str());
        }
    }
}

// Returns 2 for wrong usage, 1 when the file cannot be read or the table cannot be built, and 0
// otherwise, even with warnings. Warnings go to stderr and the summary to stdout, so the two can
// be told apart.
int RunCheckTexts(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: hayride-tools check-texts FILE\n");
        return 2;
    }
    const std::string& path = args[0];
    auto text = ReadTextFile("check-texts", path);
    if (!text) {
        return 1;
    }
    // Set before the table is constructed, so it already holds during the build. A failed build is
    // reported below from the table's own error.
    Log::SetEcho(false);
    Texts::Texts table(*text, path);
    if (!table.Built()) {
        std::fprintf(stderr, "hayride-tools check-texts: %s\n", table.Error().c_str());
        return 1;
    }
    WarnAboutEncoding(path, *text);
    WarnAboutEmptyTexts(path, *text);
    WarnAboutMissingKeys(path, table);
    std::string languages;
    for (Texts::LanguageCode language : table.Languages()) {
        // The separator is added before every language but the first, so the list has no trailing
        // comma.
        languages += languages.empty() ? "" : ", ";
        languages += Texts::ToString(language);
    }
    std::printf("ok: %zu keys, languages: %s\n", table.KeyCount(), languages.c_str());
    return 0;
}

}  // namespace

ToolCommand CheckTextsCommand() { return {"check-texts", "FILE  check a text table; warn about keys the game needs", RunCheckTexts}; }
