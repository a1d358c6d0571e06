/*
 * Builds dormant objects from a JSON scene or prefab file in passes: first the hierarchy with its
 * components, then the component fields, once every object that a path may name exists, and last
 * each component's check of itself. SceneFileReader holds what the passes share. SceneRead drives
 * it one step at a time for scenes, while a prefab goes through all passes in one call. A prefab
 * named in a file leads through SceneManager::LoadPrefab back into this code with a reader of its
 * own. When a pass fails, Guarded destroys the roots made so far and the error goes on to the
 * caller.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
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
#include "platform/schema/JsonReader.h"
#include "platform/object/Transform.h"

namespace {

struct PendingFields {
    Component* component;
    // Points into the parsed document and copies nothing, so that document must stay alive and
    // unchanged until ValidateAll clears the list.
    const json* fields;
};

// "object 'Player/Tractor'", for messages. Built only when something is wrong,
// so reading costs no path per object.
std::string At(const GameObject* obj) { return "object '" + ObjectPath(obj) + "'"; }

std::string At(const Component* c) { return At(c->gameObject()) + ": component '" + c->Type().name + "'"; }

}  // namespace

// One reader serves one file. It passes itself as the LoadContext to each field's Load, which is
// how a field turns a path into an object through ResolveObject. The passes must run in order:
// build, load fields until LoadSomeFields returns true, then ValidateAll.
class SceneFileReader final : public LoadContext {
public:
    SceneFileReader(std::filesystem::path file, Scene& scene) : file_(std::move(file)), scene_(scene) {}

    // First pass of a scene file: every root with its children and components. Their
    // fields wait for LoadSomeFields.
    void BuildRoots(const json& objects) {
        if (!objects.is_array()) Fail("", "\"objects\" must be an array");
        for (size_t i = 0; i < objects.size(); ++i) {
            const json& j = objects[i];
            if (!j.is_object()) Fail("objects[" + std::to_string(i) + "]", "an object must be a JSON object");
            roots_.push_back(ReadObject(j, nullptr, [&] { return "objects[" + std::to_string(i) + "]"; }));
        }
    }

    // The prefab way through: all passes run before it returns, so `object` need not outlive the
    // call.
    GameObject* ReadSingle(const json& object) {
        if (!object.is_object()) Fail("(root)", "an object must be a JSON object");
        roots_.push_back(ReadObject(object, nullptr, [] { return std::string("(root)"); }));
        LoadFields();
        return roots_.back();
    }

    // Second pass, a part at a time: every object of the file exists, so references
    // resolve. Loads the fields of up to `count` more components; true once all are.
    bool LoadSomeFields(size_t count) {
        // Clamps to what is left instead of adding `count` outright, since a count of the largest
        // size_t would wrap the sum. With 10 pending and 4 loaded, a count of 3 ends at 7 and the
        // largest count ends at 4 + 6 = 10.
        const size_t end = fieldsLoaded_ + std::min(count, pending_.size() - fieldsLoaded_);
        for (; fieldsLoaded_ < end; ++fieldsLoaded_) {
            const PendingFields& p = pending_[fieldsLoaded_];
            const ComponentType& type = p.component->Type();
            for (const auto& [key, value] : p.fields->items()) {
                // ReadComponents has already used these two keys, and they are not looked up as
                // fields.
                if (key == "type" || key == "enabled") continue;
                try {
                    // FindField cannot give null here, because ReadComponents refused every key
                    // that has no field before it queued the component.
                    type.FindField(key)->Load(*p.component, value, *this);
                } catch (const FieldError& e) {
                    Fail(At(p.component) + ": field '" + key + "'", e.what());
                }
            }
        }
        return fieldsLoaded_ == pending_.size();
    }
    size_t componentCount() const { return pending_.size(); }
    size_t componentsLoaded() const { return fieldsLoaded_; }

    // Last: each component checks its whole state.
    void ValidateAll() {
        // Runs after the last field is loaded, so a check may compare fields whatever their order
        // in the file. Only components the file lists are here; those copied from a prefab and not
        // mentioned were checked when that prefab was read.
        for (const auto& p : pending_) {
            try {
                p.component->Validate();
            } catch (const FieldError& e) {
                Fail(At(p.component), e.what());
            }
        }
        pending_.clear();
        fieldsLoaded_ = 0;
    }

    // "res:Cargamentos/3" asks for the prefab "Cargamentos/3" and yields the shared template
    // itself, not a copy in the scene. In "Player/Tractor/COM" the part before the first slash
    // picks the root and Find walks the rest below it.
    GameObject* ResolveObject(const std::string& path) override {
        if (path.rfind("res:", 0) == 0) {
            GameObject* prefab = SceneManager::LoadPrefab(path.substr(4));
            if (!prefab) throw FieldError("no prefab resource '" + path.substr(4) + "'");
            return prefab;
        }
        const size_t slash = path.find('/');
        // Built at the first path looked up. By then roots_ must be complete and the names final,
        // which holds because fields load only after all objects are built.
        if (rootsByName_.empty()) {
            for (GameObject* root : roots_) rootsByName_[root->name].push_back(root);
        }
        auto named = rootsByName_.find(path.substr(0, slash));
        if (named != rootsByName_.end()) {
            // Roots may share a name. They are tried in file order, and the first one under which
            // the rest of the path exists wins; a path without a slash takes the first root.
            for (GameObject* root : named->second) {
                if (slash == std::string::npos) return root;
                if (Transform* t = Find(root->transform(), std::string_view(path).substr(slash + 1))) return t->gameObject();
            }
        }
        throw FieldError("no object at path '" + path + "'");
    }

private:
    // Transform::Find (the first child of each name, level by level) through an index
    // of each parent's children, built when a path first passes through it: a file may
    // refer to every one of many siblings.
    Transform* Find(Transform* from, std::string_view path) {
        size_t start = 0;
        while (true) {
            const size_t slash = path.find('/', start);
            const std::string_view part = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
            // try_emplace adds an empty index only at the first visit to this parent, so its
            // children are gone through once however many paths cross it.
            auto [index, added] = childByName_.try_emplace(from);
            if (added) {
                // try_emplace leaves an existing entry alone, so among siblings of one name the
                // first child stays the one found.
                for (Transform* c : from->children()) index->second.try_emplace(c->gameObject()->name, c);
            }
            auto it = index->second.find(std::string(part));
            // There is no going back to a later sibling of the same name: once the first match is
            // taken, the rest of the path must exist below it.
            if (it == index->second.end()) return nullptr;
            from = it->second;
            if (slash == std::string_view::npos) return from;
            start = slash + 1;
        }
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        std::string msg = file_.string() + ": ";
        if (!where.empty()) msg += where + ": ";
        throw SceneError(msg + what);
    }

    // `where` names the object's place in the file until the object has a name.
    template <class Where>
    GameObject* ReadObject(const json& j, GameObject* parent, const Where& where) {
        GameObject* obj = nullptr;
        if (auto it = j.find("prefab"); it != j.end()) {
            obj = InstantiatePrefab(*it, where);
        } else {
            // Counted before the object is made: number 100000 is still allowed, and the next one
            // fails without being created.
            if (++made_ > SceneLoader::kMaxObjects) Fail(where(), TooMany());
            obj = GameObject::CreateDormant("GameObject", scene_);
        }
        // Parent and name are set ahead of the other keys, wherever the file puts them, so that a
        // message about any of those keys can give the object's full path.
        if (parent) obj->transform()->SetParent(parent->transform(), false);
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string()) Fail(At(obj), "\"name\" must be a string");
            obj->name = it->get<std::string>();
        }
        for (const auto& [key, value] : j.items()) {
            ReadObjectKey(obj, key, value);
        }
        return obj;
    }

    template <class Where>
    GameObject* InstantiatePrefab(const json& ref, const Where& where) {
        if (!ref.is_string()) Fail(where(), "\"prefab\" must be a resource path string");
        GameObject* prefab = SceneManager::LoadPrefab(ref.get<std::string>());
        if (!prefab) Fail(where(), "no prefab resource '" + ref.get<std::string>() + "'");
        // The template's size is known before anything is copied, so a prefab that would pass the
        // limit is refused without the cost of the copy. With 99990 objects made, a prefab of 20
        // brings the count to 100010 and fails.
        const size_t copied = HierarchySize(*prefab);
        made_ += copied;
        if (made_ > SceneLoader::kMaxObjects) {
            Fail(where(), TooMany() + " with prefab '" + ref.get<std::string>() + "' (" + std::to_string(copied) +
                              " objects)");
        }
        // The keys read next change this copy only. The template is cached and shared by every
        // other instance, so it must not be written to.
        return ObjectCopier::Copy(*prefab, scene_);
    }

    static std::string TooMany() {
        return "the file makes more than " + std::to_string(SceneLoader::kMaxObjects) + " objects";
    }

    // The object and everything under it, without recursing: a hierarchy may be deep.
    static size_t HierarchySize(GameObject& root) {
        size_t count = 0;
        std::vector<const Transform*> open{root.transform()};
        while (!open.empty()) {
            const Transform* t = open.back();
            open.pop_back();
            ++count;
            open.insert(open.end(), t->children().begin(), t->children().end());
        }
        return count;
    }

    // Helpers called from here may throw a FieldError that knows only what is wrong; the catch
    // below adds the object and the key. A SceneError from deeper down is no FieldError and passes
    // through with the more exact place it already names.
    void ReadObjectKey(GameObject* obj, const std::string& key, const json& value) {
        try {
            if (key == "name" || key == "prefab") return;
            if (key == "tag") {
                FieldTraits<std::string>::Load(obj->tag, value, *this);
                if (!ProjectSettings::Get().HasTag(obj->tag)) throw FieldError("unknown tag '" + obj->tag + "'");
            } else if (key == "layer") {
                obj->layer = ReadLayer(value);
            } else if (key == "active") {
                // Sets just this object's own flag; nothing is passed on to its children or
                // components at this point.
                bool active = true;
                FieldTraits<bool>::Load(active, value, *this);
                obj->activeSelf_ = active;
            } else if (key == "position" || key == "rotation" || key == "scale") {
                ReadPose(obj->transform(), key, value);
            } else if (key == "components") {
                ReadComponents(obj, value);
            } else if (key == "children") {
                ReadChildren(obj, value);
            } else {
                throw FieldError("unknown key");
            }
        } catch (const FieldError& e) {
            Fail(At(obj) + ": \"" + key + "\"", e.what());
        }
    }

    // Children listed on a prefab instance are added to those that came with the copy; none are
    // replaced.
    void ReadChildren(GameObject* obj, const json& value) {
        if (!value.is_array()) throw FieldError("expected an array");
        for (size_t i = 0; i < value.size(); ++i) {
            const auto where = [&] { return At(obj) + ": children[" + std::to_string(i) + "]"; };
            if (!value[i].is_object()) Fail(where(), "an object must be a JSON object");
            ReadObject(value[i], obj, where);
        }
    }

    // Accepts an index from 0 to 31 or a layer name, where a negative answer from NameToLayer
    // means the name is unknown.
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
            // Only "scale" can reach this branch, as the caller lets just the three pose keys
            // through.
            Vector3 s;
            FieldTraits<Vector3>::Load(s, value, *this);
            t->SetLocalScale(s);
        }
    }

    void ReadComponents(GameObject* obj, const json& list) {
        if (!list.is_array()) throw FieldError("expected an array of components");
        // On a prefab instance, the n-th listed component of a type overrides the fields of
        // the n-th one already there; an object may carry several of a type (two wheel joints).
        std::unordered_map<const ComponentType*, std::vector<Component*>> present;
        for (const auto& existing : obj->components()) present[&existing->Type()].push_back(existing.get());
        std::unordered_map<const ComponentType*, size_t> listed;  // entries of each type read so far
        for (size_t i = 0; i < list.size(); ++i) {
            const json& cj = list[i];
            const auto where = [&] { return At(obj) + ": components[" + std::to_string(i) + "]"; };
            const auto type_ = cj.is_object() ? cj.find("type") : cj.end();
            if (!cj.is_object() || type_ == cj.end() || !type_->is_string()) {
                Fail(where(), "a component needs a \"type\" string");
            }
            const std::string& typeName = type_->get_ref<const std::string&>();
            const ComponentType* type = ComponentRegistry::Get().Find(typeName);
            if (!type) Fail(where(), "unknown component type '" + typeName + "'");
            // `present` holds only what was there before the list was read. If a prefab has two
            // components of a type and the file lists three, entries 0 and 1 take the existing
            // ones and entry 2 attaches a new one. On a fresh object without that type each entry
            // attaches its own.
            const size_t occurrence = listed[type]++;
            const auto& same = present[type];
            Component* c = occurrence < same.size() ? same[occurrence] : obj->Attach(type->create(), *type);
            if (auto enabled = cj.find("enabled"); enabled != cj.end()) {
                if (!enabled->is_boolean()) Fail(At(c) + ": field 'enabled'", "expected true or false");
                c->enabled_ = enabled->get<bool>();
            }
            // Unknown keys are refused while building, before any field is loaded, and
            // LoadSomeFields relies on this.
            for (const auto& [key, value] : cj.items()) {
                if (key == "type" || key == "enabled") continue;
                if (!type->FindField(key)) Fail(At(c), "unknown field '" + key + "'");
            }
            // The values wait, because a reference among them may name an object that comes later
            // in the file.
            pending_.push_back({c, &cj});
        }
    }

    void LoadFields() {
        LoadSomeFields(pending_.size());
        ValidateAll();
    }

    std::filesystem::path file_;
    Scene& scene_;
    size_t made_ = 0;  // objects made so far, prefab copies included
    // The roots of this file alone, while the scene may hold others; paths are looked up among
    // these.
    std::vector<GameObject*> roots_;
    std::vector<PendingFields> pending_;
    size_t fieldsLoaded_ = 0;  // of pending_, in order
    std::unordered_map<std::string, std::vector<GameObject*>> rootsByName_;  // in file order
    // Filled by Find and never refreshed, so names and parents must stay as they are while fields
    // load.
    std::unordered_map<const Transform*, std::unordered_map<std::string, Transform*>> childByName_;
};

namespace {

json ParseFile(const std::filesystem::path& file) {
    auto text = Resources::ReadFile(file);
    if (!text) throw SceneError(file.string() + ": cannot read the file");
    try {
        return JsonReader::Parse(*text, file.string());
    } catch (const JsonError& e) {
        throw SceneError(e.what());
    }
}

// A half-read file leaves nothing behind. A value the JSON library itself
// refuses is a content error like any other. Reading only adds roots after
// those there before (and parents only its own), so what it made is the tail
// of the list: counting them, not copying them, keeps a scene of many distinct
// prefabs, each read through here into the templates, from costing the square
// of their number.
template <class F>
auto Guarded(const std::filesystem::path& file, Scene& scene, size_t before, F&& f) {
    // Two levels are needed: the SceneError thrown by the inner handler must still reach the outer
    // one, which does the clean-up.
    try {
        try {
            return JsonReader::Guard(file.string(), f);
        } catch (const JsonError& e) {
            throw SceneError(e.what());
        }
    } catch (...) {
        const auto& roots = scene.GetRootGameObjects();
        // Copied out first, so that destroying a root may change the scene's own list without
        // upsetting the loop. With 3 roots before and 5 now, the last two go. The min keeps the
        // start from passing the end if the list has become shorter. For a prefab, the tail also
        // holds templates read on its behalf.
        const std::vector<GameObject*> made(roots.begin() + static_cast<std::ptrdiff_t>(std::min(before, roots.size())),
                                            roots.end());
        for (GameObject* r : made) Object::DestroyImmediate(r);
        throw;
    }
}
}  // namespace

void SceneLoader::LoadInto(const std::filesystem::path& file, Scene& scene) {
    // With no limit on the fields per step this takes three steps: build, fields, check.
    SceneRead read(file, scene);
    while (!read.Step(std::numeric_limits<size_t>::max())) {
    }
}

struct SceneRead::State {
    // The roots are counted at construction, not at the first step. Nothing else may add roots to
    // this scene until the read is whole, or a failure would take those away too.
    State(std::filesystem::path f, Scene& s) : file(std::move(f)), scene(s), rootsBefore(s.GetRootGameObjects().size()) {}
    // Names the work the next step will do; at Whole there is none left.
    enum class Stage { Build, Fields, Check, Whole };
    std::filesystem::path file;
    Scene& scene;
    const size_t rootsBefore;  // what a failure leaves of the scene's roots
    json text;                 // the parsed file, which the pending fields point into
    std::unique_ptr<SceneFileReader> reader;
    Stage stage = Stage::Build;
};

SceneRead::SceneRead(std::filesystem::path file, Scene& scene)
    : state_(std::make_unique<State>(std::move(file), scene)) {}

SceneRead::~SceneRead() = default;

// Does the work of one stage per call. `perStep` must be at least 1, since with 0 the field stage
// would never move on while components are pending.
bool SceneRead::Step(size_t perStep) {
    State& s = *state_;
    using Stage = State::Stage;
    if (s.stage == Stage::Build) {
        // Parsing and the checks of the top level stay outside Guarded, because no object exists
        // yet that would have to be removed.
        s.text = ParseFile(s.file);
        if (!s.text.is_object() || !s.text.contains("objects")) {
            throw SceneError(s.file.string() + ": a scene needs an \"objects\" array");
        }
        for (const auto& [key, value] : s.text.items()) {
            if (key != "objects") throw SceneError(s.file.string() + ": unknown key \"" + key + "\"");
        }
        s.reader = std::make_unique<SceneFileReader>(s.file, s.scene);
    }
    Guarded(s.file, s.scene, s.rootsBefore, [&] {
        switch (s.stage) {
            case Stage::Build:
                s.reader->BuildRoots(s.text["objects"]);
                s.stage = Stage::Fields;
                break;
            case Stage::Fields:
                // A file without components still spends one step here, which finds nothing
                // pending and moves on.
                if (s.reader->LoadSomeFields(perStep)) s.stage = Stage::Check;
                break;
            case Stage::Check:
                s.reader->ValidateAll();
                s.stage = Stage::Whole;
                // The reader goes before the document it reads from, and both are released as soon
                // as the scene is whole.
                s.reader.reset();
                s.text = json();
                break;
            case Stage::Whole: break;
        }
        return 0;
    });
    return s.stage == Stage::Whole;
}

float SceneRead::progress() const {
    const State& s = *state_;
    // Tested first because the reader is gone once the read is whole.
    if (s.stage == State::Stage::Whole) return 1;
    if (!s.reader || s.stage == State::Stage::Build) return 0;
    // A share for building the objects, one for each component's fields, one for the checks.
    const size_t total = s.reader->componentCount() + 2;
    // The 1 is the finished build. With 8 components of which 3 are loaded this gives 4 / 10 =
    // 0.4, and 9 / 10 while only the checks remain.
    const size_t done = 1 + s.reader->componentsLoaded();
    return static_cast<float>(done) / static_cast<float>(total);
}

GameObject* SceneLoader::LoadPrefab(const std::filesystem::path& file, Scene& templates) {
    // Declared outside the reader's scope, so the pending fields can point into it for the whole
    // read.
    const json j = ParseFile(file);
    return Guarded(file, templates, templates.GetRootGameObjects().size(), [&] {
        SceneFileReader reader(file, templates);
        return reader.ReadSingle(j);
    });
}
