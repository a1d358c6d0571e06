#include "platform/schema/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using nlohmann::json;

std::string Position(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

[[noreturn]] void Fail(const std::string& file, std::string_view text, std::size_t offset, const std::string& what) {
    throw JsonError(file + ": " + Position(text, offset) + ": " + what);
}

// The offset of the first bracket past the limit, or npos. Strings are skipped,
// so brackets inside them do not count.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            // Comments may hold quotes and brackets that are not the document's.
            const bool line = text[i + 1] == '/';
            const std::size_t end = text.find(line ? "\n" : "*/", i + 2);
            if (end == std::string_view::npos) break;
            i = line ? end : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonReader::kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// Cuts a quoted token in the library's message ("last read: '...'") short.
std::string ShortenQuotes(const std::string& message) {
    std::string out;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('\'', at);
        const std::size_t close = open == std::string::npos ? open : message.rfind('\'');
        if (open == std::string::npos || close <= open) {
            out += message.substr(at);
            break;
        }
        out += message.substr(at, open + 1 - at);
        out += JsonReader::Cut(std::string_view(message).substr(open + 1, close - open - 1)) + "'";
        at = close + 1;
        if (at >= message.size()) break;
    }
    return out;
}

// Appends a value as JSON until `out` holds more than `limit` characters; the
// recursion ends with the budget, however deep the value goes.
void AppendExcerpt(const json& value, std::string& out, std::size_t limit) {
    const auto dump = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
    if (out.size() > limit) return;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        out += dump(json(s.substr(0, limit + 1)));
        if (s.size() > limit) out.pop_back();  // an unfinished string has no closing quote
        return;
    }
    if (!value.is_structured()) {
        out += dump(value);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (!first) out += ',';
        first = false;
        if (object) out += dump(json(it.key())) + ':';
        AppendExcerpt(*it, out, limit);
    }
    out += object ? '}' : ']';
}

// Reads the keys of every object and nothing else, to find the first key given
// twice in one object, which the library would let the last one win silently.
// A pass of its own: the library's callback parser looks through the whole
// enclosing array at the end of every object, the square of its length.
class KeysTwice final : public nlohmann::json_sax<json> {
public:
    std::optional<std::string> found;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool key(string_t& key) override {
        if (open_.back().insert(key).second) return true;
        found = key;
        return false;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const json::exception&) override { return false; }

private:
    std::vector<std::unordered_set<std::string>> open_;  // the keys of each object being read, innermost last
};

std::optional<std::string> KeyGivenTwice(std::string_view text) {
    KeysTwice keys;
    json::sax_parse(text, &keys, json::input_format_t::json, true, /*ignore_comments=*/true);
    return keys.found;
}

}  // namespace

json JsonReader::Parse(std::string_view text, const std::string& file) {
    if (const std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        Fail(file, text, at, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    try {
        // `//` and `/* */` comments are allowed: content files open with one saying what they are for.
        json parsed = json::parse(text, nullptr, true, /*ignore_comments=*/true);
        if (auto key = KeyGivenTwice(text)) throw JsonError(file + ": the key " + Excerpt(json(*key)) + " appears twice in one object");
        return parsed;
    } catch (const json::parse_error& e) {
        // The library counts bytes from 1 and puts its own "at line L, column C" in front.
        const std::string what = Describe(e);
        const std::size_t colon = what.find(": ");
        Fail(file, text, e.byte == 0 ? 0 : e.byte - 1,
             "invalid JSON: " + ShortenQuotes(colon == std::string::npos ? what : what.substr(colon + 2)));
    } catch (const json::exception& e) {
        // A number past the range of a double: the message quotes it; find it for the place.
        const std::string what = Describe(e);
        const std::size_t open = what.find('\'');
        const std::size_t close = what.rfind('\'');
        std::size_t at = std::string_view::npos;
        if (open != std::string::npos && close > open) at = text.find(what.substr(open + 1, close - open - 1));
        if (at == std::string_view::npos) throw JsonError(file + ": " + ShortenQuotes(what));
        Fail(file, text, at, ShortenQuotes(what));
    }
}

std::string JsonReader::Cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit > 3 ? limit - 3 : 0;
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string JsonReader::Excerpt(const json& value, std::size_t limit) {
    std::string out;
    AppendExcerpt(value, out, limit);
    return Cut(out, limit);
}

std::optional<float> JsonReader::Float(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

std::string JsonReader::Describe(const std::exception& libraryError) {
    std::string what = libraryError.what();
    if (what.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = what.find("] ");
        if (end != std::string::npos) what = what.substr(end + 2);
    }
    return what;
}

void JsonReader::RethrowLibraryError(const std::string& file, const std::exception& e) {
    if (dynamic_cast<const json::exception*>(&e)) throw JsonError(file + ": " + ShortenQuotes(Describe(e)));
}
