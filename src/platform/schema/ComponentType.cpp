/*
 * Looks up the fields and operations of a component type by name, and converts and checks the
 * arguments bindings pass to operations. An argument's kind is its index in the OperationArg
 * variant, which Accepts and ArgumentDescription both compare with the constants below.
 */
#include "platform/schema/ComponentType.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/schema/FieldTraits.h"

namespace {
constexpr size_t kNone = 0, kBool = 1, kInt = 2, kFloat = 3, kString = 4;
// Reordering the variant so that these two kinds move stops the build here.
static_assert(std::is_same_v<std::variant_alternative_t<kFloat, OperationArg>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kString, OperationArg>, std::string>);
}  // namespace

bool OperationInfo::Accepts(const OperationArg& arg) const {
    if (arg.index() == kNone) return true;
    if (!takesArgument) return false;
    // A whole number (2) passes for a float operation (3), but a float does not pass for a
    // whole-number one.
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

OperationArg OperationInfo::ArgumentFromJson(const json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Tested before the float case, so 5 becomes an int and 5.0 a float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number_float()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    fieldjson::Fail("an argument: true/false, a number or a string", j);
}

json OperationInfo::ArgumentToJson(const OperationArg& arg) {
    return std::visit(
        [](const auto& v) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                return nullptr;
            } else {
                return v;
            }
        },
        arg);
}
