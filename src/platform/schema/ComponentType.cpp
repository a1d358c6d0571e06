/*
 * Decides which arguments a binding may pass to an operation, and looks up a class's fields and
 * operations by name.
 */
#include "platform/schema/ComponentType.h"

#include <type_traits>

namespace {
// Positions of the alternatives in OperationArg; reordering the variant means changing these too.
constexpr size_t kNone = 0, kBool = 1, kInt = 2, kFloat = 3, kString = 4;
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, OperationArg>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, OperationArg>, std::string>);
}  // namespace

bool OperationInfo::Accepts(const OperationArg& arg) const {
    if (arg.index() == kNone) return true;
    if (!takesArgument) return false;
    // An int (2) passes for a float parameter (3), but a float is refused for an int.
    return arg.index() == argumentKind || (argumentKind == kFloat && arg.index() == kInt);
}

const char* OperationInfo::ArgumentDescription() const {
    switch (takesArgument ? argumentKind : kNone) {
        case kBool: return "true or false";
        case kInt: return "a whole number";
        case kFloat: return "a number";
        case kString: return "a string";
        default: return "no argument";
    }
}

// Scans in declaration order, so a repeated name yields the field declared first.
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
