// hayride-tools csv: the records of a CSV file as the game's reader sees them,
// as JSON: one object per record, each cell tagged with the kind it was read as.
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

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
        auto object = nlohmann::ordered_json::object();
        record.ForEachCell([&](std::string_view name, const Texts::CellValue& cell) {
            object[std::string(name)] = CellJson(cell);
        });
        records.push_back(std::move(object));
    }
    // A file that is not UTF-8 still prints; its bad bytes show as U+FFFD.
    std::printf("%s\n", records.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

}  // namespace

ToolCommand CsvCommand() { return {"csv", "FILE  print the records of a CSV file as JSON", RunCsv}; }
