#pragma once
// The one list a component class declares about itself:
//
//   static void Describe(Schema<CarController>& s) {
//       s.Field("speed", &CarController::speed);
//       s.Field("motorWheelFront", &CarController::motorWheelFront);   // a Ref<>
//       s.Operation("PlayCar", &CarController::PlayCar);
//   }
//
// and one line in its layer's list of components (platform/RegisterEngine.cpp,
// RegisterGame.cpp, runhooks/RegisterRunHooks.cpp):
//   RegisterComponent<CarController>("CarController");
#include <memory>
#include <string>
#include <type_traits>

#include "platform/object/Component.h"
#include "platform/schema/ComponentRegistry.h"
#include "platform/schema/FieldTraits.h"
#include "platform/object/GameObject.h"

template <class T>
void FieldTraits<Ref<T>>::Load(Ref<T>& v, const json& j, LoadContext& ctx) {
    const std::string* path = fieldjson::ReferencePath(j);
    if (!path) {
        v = nullptr;
        return;
    }
    // A missing object throws here, and v is assigned only once the target is found, so a failed
    // load leaves the old reference in place.
    GameObject* obj = ctx.ResolveObject(*path);
    if constexpr (std::is_same_v<T, GameObject>) {
        v = obj;
    } else {
        T* c = obj->GetComponent<T>();
        if (!c) throw FieldError("object '" + *path + "' has no component of the referenced type");
        v = c;
    }
}

template <class T>
void FieldTraits<Ref<T>>::Save(const Ref<T>& v, json& out) {
    T* p = v.get();
    if (!p) {
        fieldjson::SetNull(out);
    } else if constexpr (std::is_same_v<T, GameObject>) {
        fieldjson::SetString(out, ObjectPath(p));
    } else {
        // Only the object's path is written; on loading, the component type comes from the field's
        // declaration.
        fieldjson::SetString(out, ObjectPath(p->gameObject()));
    }
}

// The casts are unchecked: a component passed in must really be a T or derive from it.
template <class T, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V T::*member) : FieldInfo(std::move(name)), member_(member) {}
    void Load(Component& c, const json& value, LoadContext& ctx) const override {
        FieldTraits<V>::Load(static_cast<T&>(c).*member_, value, ctx);
    }
    void Save(const Component& c, json& out) const override {
        FieldTraits<V>::Save(static_cast<const T&>(c).*member_, out);
    }
    void Copy(Component& dst, const Component& src, const CopyContext& ctx) const override {
        FieldTraits<V>::Copy(static_cast<T&>(dst).*member_, static_cast<const T&>(src).*member_, ctx);
    }

private:
    V T::*member_;
};

// The argument as the operation's own type; a whole number also serves a float.
template <class Arg>
Arg OperationArgAs(const OperationArg& arg) {
    if (const Arg* v = std::get_if<Arg>(&arg)) return *v;
    if constexpr (std::is_same_v<Arg, float>) {
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    }
    // Reached for an empty argument, and for one of another kind: the operation then receives 0,
    // false or an empty string. Callers that want a mismatch reported must ask
    // OperationInfo::Accepts first.
    return Arg{};
}

template <class T>
class Schema {
public:
    explicit Schema(ComponentType& type) : type_(type) {}

    template <class V, class Owner>
    Schema& Field(const std::string& name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        // Owner may be a base of T, since a pointer to an inherited member has the base's type;
        // the field then casts to that base.
        type_.fields.push_back(std::make_shared<MemberField<Owner, V>>(name, member));
        return *this;
    }

    template <class Owner>
    Schema& Operation(const std::string& name, void (Owner::*method)()) {
        // Assigning replaces an operation already listed under the name, whereas Field appends.
        type_.operations[name] = {[method](Component& c, const OperationArg&) {
                                      (static_cast<Owner&>(c).*method)();
                                  },
                                  false};
        return *this;
    }

    // Operations with one argument (a button or an animation event may pass it).
    template <class Owner, class A>
    Schema& Operation(const std::string& name, void (Owner::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // A parameter such as const std::string& is looked up as plain std::string, the type the
        // variant holds. The last value records its position, for example 3 for a float.
        type_.operations[name] = {[method](Component& c, const OperationArg& arg) {
                                      (static_cast<Owner&>(c).*method)(OperationArgAs<Arg>(arg));
                                  },
                                  true, OperationArg(Arg{}).index()};
        return *this;
    }

    // Takes over every field and operation of a described base class.
    template <class Base>
    Schema& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        // The base's Schema writes into the same description, so its entries join this class's.
        // Call Inherit before declaring an operation that should replace the base's one of the
        // same name.
        Schema<Base> base(type_);
        Base::Describe(base);
        return *this;
    }

private:
    ComponentType& type_;
};

// Describes T and adds it to the registry under `name`, the class's own name,
// as scene files write it.
template <class T>
void RegisterComponent(const char* name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->type = typeid(T);
    type->create = [] { return std::unique_ptr<Component>(new T()); };
    type->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    type->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    type->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    Schema<T> schema(*type);
    T::Describe(schema);
    ComponentRegistry::Get().Add(std::move(type));
}
