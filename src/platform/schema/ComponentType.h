#pragma once
// The one description of a component class: its fields and public operations,
// built once from the class's static Describe(). It drives scene loading,
// copying, bindings by operation name and state dumps.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/schema/FieldContext.h"

class Component;

// The argument a binding passes to an operation (buttons and animation events may pass one).
using OperationArg = std::variant<std::monostate, bool, int, float, std::string>;

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }
    virtual void Load(Component& c, const json& value, LoadContext& ctx) const = 0;
    // Writes the field's value into `out` as a scene file holds it.
    virtual void Save(const Component& c, json& out) const = 0;
    virtual void Copy(Component& dst, const Component& src, const CopyContext& ctx) const = 0;

private:
    std::string name_;
};

struct OperationInfo {
    std::function<void(Component&, const OperationArg&)> call;
    bool takesArgument = false;
    size_t argumentKind = 0;  // OperationArg index of the argument's type; 0 without one

    // Whether a binding may pass `arg`: nothing (the default value or the control's own),
    // the argument's own type, or a whole number for a float.
    bool Accepts(const OperationArg& arg) const;
    // "true or false", "a whole number", "a number", "a string" or "no argument".
    const char* ArgumentDescription() const;

    // An argument as files write it: true/false, a number or a string (null: none).
    // Throws FieldError for anything else.
    static OperationArg ArgumentFromJson(const json& j);
    static json ArgumentToJson(const OperationArg& arg);
};

class ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    int id = -1;  // the registry's number for the class, from 0; -1 outside the registry
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::shared_ptr<const FieldInfo>> fields;
    std::map<std::string, OperationInfo> operations;
    // Which per-frame calls the class overrides; the engine only dispatches those.
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& opName) const;
};
