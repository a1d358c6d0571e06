#pragma once
// One record of a CSV table: cells stored by column name. A header may name a
// column twice; the later cell then replaces the earlier one, as in a map, and
// the cell keeps the place where its name was first stored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Texts {

using CellValue = std::variant<std::int32_t, float, std::string>;

// The column names of a table, shared by all its records.
struct CsvColumns {
    std::vector<std::string> names;    // distinct names, in the order first stored
    std::vector<std::size_t> slotOf;   // header position -> index into names

    explicit CsvColumns(const std::vector<std::string>& header);
    // Index into names, or nothing when no column has that name.
    std::optional<std::size_t> SlotOf(std::string_view name) const;

private:
    std::unordered_map<std::string, std::size_t> slotOfName_;  // name -> index into names
};

class CsvRecord {
public:
    CsvRecord(std::shared_ptr<const CsvColumns> columns, std::size_t line, std::size_t fieldCount);

    // Stores the cell of header position `field`, replacing what an earlier
    // column of the same name stored.
    void Set(std::size_t field, CellValue value);

    const CellValue* Find(std::string_view name) const;
    const CellValue* AtSlot(std::size_t slot) const;
    CellValue* AtSlot(std::size_t slot);

    // Number of named cells stored.
    std::size_t Size() const;

    // Calls fn(name, value) for every stored cell, in the order first stored.
    template <class Fn>
    void ForEachCell(Fn&& fn) const {
        for (std::size_t slot = 0; slot < cells_.size(); ++slot) {
            if (cells_[slot]) {
                fn(std::string_view(columns_->names[slot]), *cells_[slot]);
            }
        }
    }

    // 1-based line of the file the record came from.
    std::size_t Line() const { return line_; }
    // Fields the record was split into, including those beyond the header.
    std::size_t FieldCount() const { return fieldCount_; }
    const CsvColumns& Columns() const { return *columns_; }

private:
    std::shared_ptr<const CsvColumns> columns_;
    std::vector<std::optional<CellValue>> cells_;
    std::size_t line_;
    std::size_t fieldCount_;
};

}  // namespace Texts
