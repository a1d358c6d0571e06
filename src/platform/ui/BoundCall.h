#pragma once
// A call that a control makes when it is used: an operation of a component on
// an object of the scene, by name, as scene files bind buttons, toggles and
// press handlers:
//
//   "onClick": [{"target": "Canvas/Panel", "component": "DefeatController",
//                "operation": "Close"},
//               {"target": "Canvas/Hint", "component": "GameObject",
//                "operation": "SetActive", "argument": false}]
//
// The target is a path like any scene reference, so copies of a hierarchy call
// into the copy. "GameObject" with "SetActive" shows or hides the target
// itself. The argument is optional; an operation that takes one and is bound
// without it receives the control's own value (a toggle's state), or its
// type's default. A JSON integer is passed as int, a number with a point
// (1.0) as float. Component, operation and argument are checked when the file
// loads, so a misspelt binding fails there, naming the field.
#include <string>
#include <vector>

#include "platform/schema/ComponentType.h"
#include "platform/schema/FieldTraits.h"
#include "platform/object/Ref.h"

class BoundCall {
public:
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    OperationArg argument;

    // Calls the operation on the target's first component of the type; nothing
    // when the target has gone. False when nothing was called.
    bool Invoke(const OperationArg& value = {}) const;
    static void InvokeAll(const std::vector<BoundCall>& calls, const OperationArg& value = {});
};

template <>
struct FieldTraits<BoundCall> {
    static void Load(BoundCall& v, const json& j, LoadContext& ctx);
    static void Save(const BoundCall& v, json& out);
    static void Copy(BoundCall& d, const BoundCall& s, const CopyContext& ctx);
};
