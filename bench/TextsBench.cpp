// Building the text table from a 2,000-key, eight-language file, against the
// floor of any CSV reader (one pass that only finds the line and comma
// positions, byte by byte and with memchr) and against the same build split by
// the record and field regular expressions. Goal: the build within 3x of memchr.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "localization/CSVReader.h"
#include "localization/RegexSplitter.h"
#include "localization/Texts.h"
#include "platform/core/Log.h"

namespace {

constexpr int kKeys = 2000;
constexpr const char* kLanguages[] = {"EN", "ES", "FR", "PT", "IT", "DE", "RU", "ID"};

// Cells like the shipped table's: sentences of 30 to 110 bytes, the ones with
// commas quoted, some non-ASCII text, keys of 8 to 20 characters.
std::string MakeTable() {
    std::string text = "Code";
    for (const char* language : kLanguages) {
        text += std::string(",") + language;
    }
    text += "\n";
    for (int key = 0; key < kKeys; ++key) {
        text += "family_" + std::to_string(key % 7) + "_key_" + std::to_string(key);
        for (int column = 0; column < 8; ++column) {
            std::string sentence = "Text " + std::to_string(key) + " for " + kLanguages[column];
            int words = 3 + (key * 7 + column * 3) % 12;
            for (int word = 0; word < words; ++word) {
                sentence += (word % 4 == 3) ? ", then" : (column == 6 ? " слово" : " word");
            }
            bool quoted = sentence.find(',') != std::string::npos;
            text += quoted ? ",\"" + sentence + "\"" : "," + sentence;
        }
        text += "\n";
    }
    return text;
}

const std::string& Table() {
    static const std::string table = MakeTable();
    return table;
}

void Floor(benchmark::State& state) {
    const std::string& text = Table();
    std::vector<std::uint32_t> positions;
    for (auto _ : state) {
        positions.clear();
        for (std::size_t at = 0; at < text.size(); ++at) {
            char c = text[at];
            if (c == ',' || c == '\n' || c == '\r') {
                positions.push_back(static_cast<std::uint32_t>(at));
            }
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The same positions found with memchr, the quickest scan the C library has:
// the floor the build is held to.
void MemchrFloor(benchmark::State& state) {
    const std::string& text = Table();
    std::vector<std::uint32_t> positions;
    for (auto _ : state) {
        positions.clear();
        const char* begin = text.data();
        const char* end = begin + text.size();
        for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at) {
            positions.push_back(static_cast<std::uint32_t>(at - begin));
        }
        for (const char* at = begin; (at = static_cast<const char*>(std::memchr(at, ',', end - at))); ++at) {
            positions.push_back(static_cast<std::uint32_t>(at - begin));
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Measures building the table from the text with `build`; the teardown of
// the finished table is left out.
template <class Build>
void MeasureBuild(benchmark::State& state, Build build) {
    Log::SetEcho(false);
    const std::string& text = Table();
    for (auto _ : state) {
        std::optional<Texts::Texts> texts;
        build(texts, text);
        benchmark::DoNotOptimize(texts->KeyCount());
        state.PauseTiming();
        texts.reset();
        Log::Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BuildTexts(benchmark::State& state) {
    MeasureBuild(state, [](std::optional<Texts::Texts>& texts, const std::string& text) {
        texts.emplace(text, "bench.csv");
    });
}

void BuildTextsWithRegexSplit(benchmark::State& state) {
    MeasureBuild(state, [](std::optional<Texts::Texts>& texts, const std::string& text) {
        texts.emplace(Texts::CSVReader::Split(text, &Texts::RegexSplitter::SplitRecords,
                                              &Texts::RegexSplitter::SplitFields),
                      "bench.csv");
    });
}

void ReadTable(benchmark::State& state) {
    const std::string& text = Table();
    for (auto _ : state) {
        auto table = Texts::CSVReader::ReadTable(text);
        benchmark::DoNotOptimize(table.records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(Floor)->Name("Texts/floor_scan")->Unit(benchmark::kMicrosecond);
BENCHMARK(MemchrFloor)->Name("Texts/floor_memchr")->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTexts)->Name("Texts/build")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadTable)->Name("Texts/read_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTextsWithRegexSplit)->Name("Texts/build_regex_split")->Unit(benchmark::kMicrosecond);
