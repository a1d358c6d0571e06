#include "platform/scene/SceneLoader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/schema/ComponentRegistry.h"
#include "platform/schema/FieldTraits.h"
#include "platform/object/GameObject.h"
#include "platform/object/ObjectCopier.h"
#include "platform/scene/ProjectSettings.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneManager.h"
#include "platform/object/Transform.h"

namespace {

struct PendingFields {
    Component* component;
    const json* fields;
    std::string where;  // object path and component, for messages
};

}  // namespace

class SceneFileReader final : public LoadContext {
public:
    SceneFileReader(std::filesystem::path file, Scene& scene) : file_(std::move(file)), scene_(scene) {}

    std::vector<GameObject*> ReadRoots(const json& objects) {
        if (!objects.is_array()) Fail("", "\"objects\" must be an array");
        for (size_t i = 0; i < objects.size(); ++i) {
            roots_.push_back(ReadObject(objects[i], nullptr, "objects[" + std::to_string(i) + "]"));
        }
        LoadFields();
        return roots_;
    }

    GameObject* ReadSingle(const json& object) {
        roots_.push_back(ReadObject(object, nullptr, "(root)"));
        LoadFields();
        return roots_.back();
    }

    GameObject* ResolveObject(const std::string& path) override {
        if (path.rfind("res:", 0) == 0) {
            GameObject* prefab = SceneManager::LoadPrefab(path.substr(4));
            if (!prefab) throw FieldError("no prefab resource '" + path.substr(4) + "'");
            return prefab;
        }
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name != first) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        throw FieldError("no object at path '" + path + "'");
    }

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        std::string msg = file_.string() + ": ";
        if (!where.empty()) msg += where + ": ";
        throw SceneError(msg + what);
    }

    static std::string PathOf(GameObject* parent, const std::string& name) {
        return parent ? ObjectPath(parent) + "/" + name : name;
    }

    GameObject* ReadObject(const json& j, GameObject* parent, const std::string& where) {
        if (!j.is_object()) Fail(where, "an object must be a JSON object");
        GameObject* obj = nullptr;
        if (j.contains("prefab")) {
            obj = InstantiatePrefab(j["prefab"], where);
        } else {
            obj = GameObject::CreateDormant("GameObject", scene_);
        }
        if (parent) obj->transform()->SetParent(parent->transform(), false);
        std::string path = PathOf(parent, obj->name);
        for (const auto& [key, value] : j.items()) {
            if (key == "name") {
                if (!value.is_string()) Fail("object '" + path + "'", "\"name\" must be a string");
                obj->name = value.get<std::string>();
                path = PathOf(parent, obj->name);
            }
        }
        const std::string at = "object '" + path + "'";
        for (const auto& [key, value] : j.items()) {
            ReadObjectKey(obj, key, value, at);
        }
        return obj;
    }

    GameObject* InstantiatePrefab(const json& ref, const std::string& where) {
        if (!ref.is_string()) Fail(where, "\"prefab\" must be a resource path string");
        GameObject* prefab = SceneManager::LoadPrefab(ref.get<std::string>());
        if (!prefab) Fail(where, "no prefab resource '" + ref.get<std::string>() + "'");
        return ObjectCopier::Copy(*prefab, scene_);
    }

    void ReadObjectKey(GameObject* obj, const std::string& key, const json& value, const std::string& at) {
        try {
            if (key == "name" || key == "prefab") return;
            if (key == "tag") {
                FieldTraits<std::string>::Load(obj->tag, value, *this);
                if (!ProjectSettings::Get().HasTag(obj->tag)) throw FieldError("unknown tag '" + obj->tag + "'");
            } else if (key == "layer") {
                obj->layer = ReadLayer(value);
            } else if (key == "active") {
                bool active = true;
                FieldTraits<bool>::Load(active, value, *this);
                obj->activeSelf_ = active;
            } else if (key == "position" || key == "rotation" || key == "scale") {
                ReadPose(obj->transform(), key, value);
            } else if (key == "components") {
                ReadComponents(obj, value, at);
            } else if (key == "children") {
                if (!value.is_array()) throw FieldError("expected an array");
                for (size_t i = 0; i < value.size(); ++i) {
                    ReadObject(value[i], obj, at + ": children[" + std::to_string(i) + "]");
                }
            } else {
                throw FieldError("unknown key");
            }
        } catch (const FieldError& e) {
            Fail(at + ": \"" + key + "\"", e.what());
        }
    }

    int ReadLayer(const json& value) {
        if (value.is_number_integer()) {
            int l = value.get<int>();
            if (l < 0 || l > 31) throw FieldError("layer index out of range 0..31");
            return l;
        }
        std::string name;
        FieldTraits<std::string>::Load(name, value, *this);
        int l = LayerMask::NameToLayer(name);
        if (l < 0) throw FieldError("unknown layer '" + name + "'");
        return l;
    }

    void ReadPose(Transform* t, const std::string& key, const json& value) {
        if (key == "position") {
            Vector3 p;
            FieldTraits<Vector3>::Load(p, value, *this);
            t->SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            FieldTraits<Quaternion>::Load(q, value, *this);
            t->SetLocalRotation(q);
        } else {
            Vector3 s;
            FieldTraits<Vector3>::Load(s, value, *this);
            t->SetLocalScale(s);
        }
    }

    void ReadComponents(GameObject* obj, const json& list, const std::string& at) {
        if (!list.is_array()) throw FieldError("expected an array of components");
        std::map<const ComponentType*, size_t> listed;  // entries of each type read so far
        for (size_t i = 0; i < list.size(); ++i) {
            const json& cj = list[i];
            const std::string where = at + ": components[" + std::to_string(i) + "]";
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Fail(where, "a component needs a \"type\" string");
            }
            const std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Get().Find(typeName);
            if (!type) Fail(where, "unknown component type '" + typeName + "'");
            // On a prefab instance, the n-th listed component of a type overrides the fields of
            // the n-th one already there; an object may carry several of a type (two wheel joints).
            Component* c = nullptr;
            size_t occurrence = listed[type]++;
            for (const auto& existing : obj->components()) {
                if (&existing->Type() == type && occurrence-- == 0) {
                    c = existing.get();
                    break;
                }
            }
            if (!c) c = obj->Attach(type->create(), *type);
            const std::string cwhere = at + ": component '" + typeName + "'";
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean()) Fail(cwhere + ": field 'enabled'", "expected true or false");
                c->enabled_ = cj["enabled"].get<bool>();
            }
            for (const auto& [key, value] : cj.items()) {
                if (key == "type" || key == "enabled") continue;
                if (!type->FindField(key)) Fail(cwhere, "unknown field '" + key + "'");
            }
            pending_.push_back({c, &cj, cwhere});
        }
    }

    // Second pass: every object of the file exists, so references resolve.
    void LoadFields() {
        for (const auto& p : pending_) {
            const ComponentType& type = p.component->Type();
            for (const auto& [key, value] : p.fields->items()) {
                if (key == "type" || key == "enabled") continue;
                try {
                    type.FindField(key)->Load(*p.component, value, *this);
                } catch (const FieldError& e) {
                    Fail(p.where + ": field '" + key + "'", e.what());
                }
            }
        }
        for (const auto& p : pending_) {
            try {
                p.component->Validate();
            } catch (const FieldError& e) {
                Fail(p.where, e.what());
            }
        }
        pending_.clear();
    }

    std::filesystem::path file_;
    Scene& scene_;
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
};

namespace {

json ParseFile(const std::filesystem::path& file) {
    auto text = Resources::ReadFile(file);
    if (!text) throw SceneError(file.string() + ": cannot read the file");
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        throw SceneError(file.string() + ": invalid JSON: " + e.what());
    }
}

// A half-read file leaves nothing behind.
template <class F>
auto Guarded(Scene& scene, F&& f) {
    const auto before = scene.GetRootGameObjects();
    try {
        return f();
    } catch (...) {
        auto roots = scene.GetRootGameObjects();
        for (GameObject* r : roots) {
            if (std::find(before.begin(), before.end(), r) == before.end()) Object::DestroyImmediate(r);
        }
        throw;
    }
}
}  // namespace

void SceneLoader::LoadInto(const std::filesystem::path& file, Scene& scene) {
    const json j = ParseFile(file);
    if (!j.is_object() || !j.contains("objects")) throw SceneError(file.string() + ": a scene needs an \"objects\" array");
    for (const auto& [key, value] : j.items()) {
        if (key != "objects") throw SceneError(file.string() + ": unknown key \"" + key + "\"");
    }
    Guarded(scene, [&] {
        SceneFileReader reader(file, scene);
        return reader.ReadRoots(j["objects"]);
    });
}

GameObject* SceneLoader::LoadPrefab(const std::filesystem::path& file, Scene& templates) {
    const json j = ParseFile(file);
    return Guarded(templates, [&] {
        SceneFileReader reader(file, templates);
        return reader.ReadSingle(j);
    });
}
