/*
 * Pins down how JsonReader treats text and values: which documents it refuses and how the message
 * reads, how nesting and comments are counted, how values are excerpted, and which numbers fit a
 * float. Most inputs are built in code, because the interesting ones are huge or sit exactly on a
 * limit. The last test reads the program's own sources to keep direct parser calls out of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/schema/JsonReader.h"

namespace {

// Wraps inner in depth arrays: Nested(2) gives [[0]].
std::string Nested(int depth, const std::string& inner = "0") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Returns the error's text, or an empty string if the parse succeeds, so a document accepted by
// mistake fails the prefix check in the caller.
std::string ParseError(const std::string& text) {
    try {
        JsonReader::Parse(text, "doc.json");
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReader, RefusalsNameFileLineAndColumnAndStayShort) {
    // A well-formed number of over 5000 characters whose value overflows, to show that the message
    // does not quote it whole.
    const std::string longToken = "1" + std::string(5000, '0') + "e999";
    // For the depth cases the column follows from the limit: 256 brackets are allowed, so the
    // refusal points at the 257th, in column 257, whether one bracket too many follows or 100000
    // stand there.
    const struct {
        std::string text;
        std::string starts;    // the message begins so
        std::string mentions;  // and says this
    } cases[] = {
        {"{\n  \"a\": [1, 2,\n}", "doc.json: line 3, column 1: invalid JSON: ", "syntax error"},
        {"{\"x\": 1e999}", "doc.json: line 1, column 7: ", "number overflow"},
        {"{\"x\":\n " + longToken + "}", "doc.json: line 2, column 2: ", "number overflow"},
        {Nested(JsonReader::kMaxDepth + 1), "doc.json: line 1, column 257: ", "nested deeper than 256 levels"},
        {Nested(100000), "doc.json: line 1, column 257: ", "nested deeper than 256 levels"},
        {"{\"s\": \"" + std::string(100000, 'x') + "\n\"}", "doc.json: line 1, column ", "last read: '\"xxx"},
        {"{\"a\": 1, \"b\": 2, \"a\": 3}", "doc.json: ", "the key \"a\" appears twice in one object"},
        {"[{\"o\": {\"k\": [1], \"k\": {}}}]", "doc.json: ", "the key \"k\" appears twice"},
        {"{\"" + std::string(100000, 'k') + "\": 1, \"" + std::string(100000, 'k') + "\": 1}", "doc.json: ", "\"kkk"},
    };
    for (const auto& c : cases) {
        const std::string message = ParseError(c.text);
        // rfind with position 0 can match only at the very start, which makes it a starts-with
        // test.
        EXPECT_EQ(message.rfind(c.starts, 0), 0u) << message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        EXPECT_LT(message.size(), 240u) << "a bad value is quoted by a short prefix: " << message.substr(0, 300);
    }
}

TEST(JsonReader, EqualKeysInDifferentObjectsAreFine) {
    // k occurs in nested objects, in neighbours within an array and under another key, but never
    // twice in one object.
    const auto j = JsonReader::Parse(R"({"k": {"k": 1}, "o": [{"k": 1}, {"k": 2}], "p": {"k": {"k": 3}}})", "ok.json");
    EXPECT_EQ(j["p"]["k"]["k"], 3);
}

TEST(JsonReader, DepthCountsBracketsOutsideStringsOnly) {
    // The size is that of the outermost array, which holds one element.
    EXPECT_EQ(JsonReader::Parse(Nested(JsonReader::kMaxDepth), "ok.json").size(), 1u) << "the limit itself is allowed";
    const std::string brackets(1000, '[');
    // The escaped quote in the middle must not end the string, or the second thousand brackets
    // would count as nesting. The value has 1000 + 1 + 1000 characters.
    const auto j = JsonReader::Parse("{\"s\": \"" + brackets + "\\\"" + brackets + "\"}", "ok.json");
    EXPECT_EQ(j["s"].get<std::string>().size(), 2001u);
}

TEST(JsonReader, CommentsAreSkippedWithWhatTheyHold) {
    // Content files open with a line saying what they are for; a comment's quotes and
    // brackets are neither strings nor nesting.
    const auto j = JsonReader::Parse("// a level: \"quoted\" [[[\n{\"a\": /* {\" */ [1]} // end", "ok.json");
    EXPECT_EQ(j["a"][0].get<int>(), 1);
    // A thousand brackets is far beyond the depth limit, so this passes only if the comment is not
    // counted.
    EXPECT_EQ(JsonReader::Parse("// " + std::string(1000, '[') + "\n[0]", "ok.json").size(), 1u);
    EXPECT_NE(ParseError("/* never closed [\n[0]").find("doc.json: line "), std::string::npos);
}

TEST(JsonReader, ExcerptIsAShortPrefixOfAnyValue) {
    nlohmann::json deep = 0;
    // Moving the value into each new level keeps the build linear; copying would repeat the whole
    // nest every time.
    for (int i = 0; i < 100000; ++i) deep = nlohmann::json::array({std::move(deep)});
    // Each value is longer in full than the limit, so each excerpt must be cut and end in dots.
    // The last puts a two-byte character after 60 plain ones.
    const std::string cases[] = {
        JsonReader::Excerpt(deep),
        JsonReader::Excerpt(nlohmann::json(std::string(1 << 20, 'y'))),
        JsonReader::Excerpt(nlohmann::json::parse("{\"a\": [1, 2, 3], \"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\": \"c\"}")),
        JsonReader::Excerpt(nlohmann::json(std::string(60, 'x') + "\xc3\xa9")),
    };
    for (const std::string& shown : cases) {
        EXPECT_LE(shown.size(), JsonReader::kExcerptLength) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << shown;
    }
    EXPECT_EQ(cases[0].substr(0, 5), "[[[[[");
    EXPECT_EQ(JsonReader::Excerpt(nlohmann::json::parse("{\"a\":[1,true]}")), "{\"a\":[1,true]}");
    // Quote, two bytes and quote make exactly 4, so nothing is cut.
    EXPECT_EQ(JsonReader::Excerpt(nlohmann::json("\xc3\xa9"), 4), "\"\xc3\xa9\"");
    // The full text takes 8 bytes. Within 6, the quote (1), one character (2) and the dots (3) fit
    // exactly; the next character is dropped whole.
    EXPECT_EQ(JsonReader::Excerpt(nlohmann::json("\xc3\xa9\xc3\xa9\xc3\xa9"), 6), "\"\xc3\xa9...") << "cut before a sequence";
}

TEST(JsonReader, GuardTurnsTheLibrarysExceptionsIntoJsonErrorsAndLetsOthersPass) {
    const auto j = JsonReader::Parse(R"({"n": "seven"})", "guard.json");
    try {
        JsonReader::Guard("guard.json", [&] { return j.at("n").get<int>(); });
        FAIL() << "a string read as a number";
    } catch (const JsonError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("guard.json: type must be number", 0), 0u) << e.what();
    }
    // A missing key raises a different library exception than a wrong type; both must become
    // JsonError.
    EXPECT_THROW(JsonReader::Guard("guard.json", [&] { return j.at("missing").size(); }), JsonError);
    EXPECT_THROW(JsonReader::Guard("guard.json", []() -> int { throw std::logic_error("ours"); }), std::logic_error);
    // Without an exception, Guard hands back the callable's result.
    EXPECT_EQ(JsonReader::Guard("guard.json", [&] { return j.size(); }), 1u);
}

TEST(JsonReader, FloatTakesOnlyWhatAFloatHolds) {
    EXPECT_EQ(JsonReader::Float(nlohmann::json(2.5)), 2.5f);
    EXPECT_EQ(JsonReader::Float(nlohmann::json(-7)), -7.f);
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38, so the result is
    // empty rather than infinity.
    EXPECT_EQ(JsonReader::Float(nlohmann::json(1e300)), std::nullopt);
    EXPECT_EQ(JsonReader::Float(nlohmann::json(-1e39)), std::nullopt);
    // Text is not converted, even when it spells a number.
    EXPECT_EQ(JsonReader::Float(nlohmann::json("1")), std::nullopt);
}

// Every reader parses through JsonReader, so a new one gets the depth limit and the
// error handling without having to remember them.
TEST(JsonReader, IsTheOnlyPlaceThatParsesJson) {
    // Only src and tools are scanned, so tests may call the library's parser directly, as the ones
    // above do.
    const std::filesystem::path root = std::filesystem::path(HAYRIDE_TEST_DIR).parent_path();
    int scanned = 0;
    for (const char* folder : {"src", "tools"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            if (entry.path().filename() == "JsonReader.cpp") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            ++scanned;
            // A plain text search, so even a comment that spells out such a call, bracket
            // included, fails the test.
            for (const char* call : {"json::parse(", "json::sax_parse(", "json::accept("}) {
                EXPECT_EQ(text.str().find(call), std::string::npos)
                    << entry.path() << " parses JSON itself; use JsonReader::Parse";
            }
        }
    }
    // Guards against passing because hardly a file was looked at.
    EXPECT_GT(scanned, 100) << "the source tree was not found under " << root;
}

}  // namespace
