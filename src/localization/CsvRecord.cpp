/*
 * Stores table cells by slot instead of by name. CsvColumns maps header positions and names to
 * slots once per table, and the records share that mapping, so Set goes from field to slot while
 * Find goes from name to slot.
 */
#include "localization/CsvRecord.h"

#include <algorithm>

namespace Texts {

CsvColumns::CsvColumns(const std::vector<std::string>& header) {
    slotOf.reserve(header.size());
    for (const std::string& name : header) {
        // emplace leaves an existing name alone and returns its old index: header A,B,A gives
        // names {A,B} and slotOf {0,1,0}.
        auto [it, added] = slotOfName_.emplace(name, names.size());
        slotOf.push_back(it->second);
        if (added) {
            names.push_back(name);
        }
    }
}

std::optional<std::size_t> CsvColumns::SlotOf(std::string_view name) const {
    auto found = slotOfName_.find(std::string(name));
    if (found == slotOfName_.end()) {
        return std::nullopt;
    }
    return found->second;
}

CsvRecord::CsvRecord(std::shared_ptr<const CsvColumns> columns, std::size_t line, std::size_t fieldCount)
    : columns_(std::move(columns)), cells_(columns_->names.size()), line_(line), fieldCount_(fieldCount) {}

// field is not range-checked here; it must be below the header's column count.
void CsvRecord::Set(std::size_t field, CellValue value) {
    cells_[columns_->slotOf[field]] = std::move(value);
}

const CellValue* CsvRecord::Find(std::string_view name) const {
    auto slot = columns_->SlotOf(name);
    return slot ? AtSlot(*slot) : nullptr;
}

const CellValue* CsvRecord::AtSlot(std::size_t slot) const {
    // A slot out of range and a cell never set both give nullptr.
    return slot < cells_.size() && cells_[slot] ? &*cells_[slot] : nullptr;
}

CellValue* CsvRecord::AtSlot(std::size_t slot) {
    return slot < cells_.size() && cells_[slot] ? &*cells_[slot] : nullptr;
}

std::size_t CsvRecord::Size() const {
    return static_cast<std::size_t>(std::count_if(cells_.begin(), cells_.end(),
                                                  [](const auto& cell) { return cell.has_value(); }));
}

}  // namespace Texts
