// hayride-tools text: what the labels with the given keys show in a language.
#include <cstdio>
#include <optional>
#include <string>

#include "ReadTextFile.h"
#include "ToolCommands.h"
#include "localization/Texts.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kUsage = "usage: hayride-tools text --table FILE [--lang EN|ES|FR|PT|IT|DE|RU|ID] KEY...\n";

// The language stays EN unless --lang is given; the table and the keys start empty, which
// ParseArguments treats as not given.
struct TextArguments {
    std::string table;
    Texts::LanguageCode language = Texts::LanguageCode::EN;
    std::vector<std::string> keys;
};

// Nothing when the arguments make no sense; the reason is on stderr.
std::optional<TextArguments> ParseArguments(const std::vector<std::string>& args) {
    TextArguments parsed;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        bool option = arg == "--table" || arg == "--lang";
        // Checked before either branch below reads args[++at], which would otherwise run past the
        // end: with --table as the sole argument, at + 1 is 1, the size.
        if (option && at + 1 == args.size()) {
            std::fprintf(stderr, "hayride-tools text: %s needs a value\n", arg.c_str());
            return std::nullopt;
        }
        if (arg == "--table") {
            parsed.table = args[++at];
        } else if (arg == "--lang") {
            // The increment consumes the value, so the loop does not take it for a key as well. A
            // repeated option overwrites the earlier one.
            auto language = Texts::ParseLanguageCode(args[++at]);
            if (!language) {
                std::fprintf(stderr, "hayride-tools text: unknown language '%s'\n", args[at].c_str());
                return std::nullopt;
            }
            parsed.language = *language;
        } else {
            parsed.keys.push_back(arg);
        }
    }
    // Neither the table nor the keys have a default. No message is printed here; RunText follows
    // with the usage line.
    if (parsed.table.empty() || parsed.keys.empty()) {
        return std::nullopt;
    }
    return parsed;
}

// Exits with 2 for bad arguments, and with 1 when the file cannot be read or the table does not
// build.
int RunText(const std::vector<std::string>& args) {
    auto parsed = ParseArguments(args);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    auto text = ReadTextFile("text", parsed->table);
    if (!text) {
        return 1;
    }
    // Set before the table is built, so it already holds while the constructor runs; a failed
    // build is reported below through Error().
    Log::SetEcho(false);
    Texts::Texts table(*text, parsed->table);
    if (!table.Built()) {
        std::fprintf(stderr, "hayride-tools text: %s\n", table.Error().c_str());
        return 1;
    }
    for (const std::string& key : parsed->keys) {
        std::printf("%s\n", table.GetText(parsed->language, key).c_str());
    }
    return 0;
}

}  // namespace

ToolCommand TextCommand() { return {"text", "--table FILE [--lang XX] KEY...  print the texts of the keys", RunText}; }
