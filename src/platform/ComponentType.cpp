/*
 * Looks up fields by a linear scan, first match winning, and operations by key; both give null for
 * an unknown name, and the type keeps ownership.
 */
#include "platform/ComponentType.h"

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (const auto& f : fields) {
        if (f->name() == fieldName) return f.get();
    }
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(const std::string& opName) const {
    auto it = operations.find(opName);
    return it == operations.end() ? nullptr : &it->second;
}
