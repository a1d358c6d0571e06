// hayride-tools csv: the records of a CSV file as the game's reader sees them,
// as JSON: one object per record, each cell tagged with the kind it was read as.
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "ReadTextFile.h"
#include "ToolCommands.h"
#include "localization/CSVReader.h"

namespace {

nlohmann::ordered_json CellJson(const Texts::CellValue& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return {{"str", *text}};
    }
    if (const auto* integer = std::get_if<std::int32_t>(&cell)) {
        return {{"int", *integer}};
    }
    // Through the float's shortest form, so that 0.1f prints as 0.1 and not
    // as the double nearest to it.
    std::string shortest = Texts::CSVReader::CellToString(cell);
    double value = 0;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), value);
    return {{"float", value}};
}

// One record as an object of its cells in column order; a name given twice keeps
// its first place and its last value. An ordered object finds a key by looking
// at every key before it, so the cells go into its list directly, found through
// an index of their own: the cost stays linear in the number of columns.
nlohmann::ordered_json RecordJson(const Texts::CsvRecord& record) {
    auto object = nlohmann::ordered_json::object();
    auto& cells = object.get_ref<nlohmann::ordered_json::object_t&>();
    std::unordered_map<std::string, size_t> at;
    record.ForEachCell([&](std::string_view name, const Texts::CellValue& cell) {
        auto [it, added] = at.try_emplace(std::string(name), cells.size());
        if (added) {
            cells.emplace_back(it->first, CellJson(cell));
        } else {
            (cells.begin() + static_cast<std::ptrdiff_t>(it->second))->second = CellJson(cell);
        }
    });
    return object;
}

int RunCsv(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: hayride-tools csv FILE\n");
        return 2;
    }
    auto text = ReadTextFile("csv", args[0]);
    if (!text) {
        return 1;
    }
    auto records = nlohmann::ordered_json::array();
    for (const Texts::CsvRecord& record : Texts::CSVReader::Read(*text)) {
        records.push_back(RecordJson(record));
    }
    // A file that is not UTF-8 still prints; its bad bytes show as U+FFFD.
    std::printf("%s\n", records.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

}  // namespace

ToolCommand CsvCommand() { return {"csv", "FILE  print the records of a CSV file as JSON", RunCsv}; }
