// hayride-tools check-content [ASSETS_DIR]: loads every level scene of the
// level table that the build lists as implemented, without running it, and
// reports what would break the level in play: a required object that is
// missing, a cargo template or hint picture that does not exist, a text key
// the text table lacks, a listed quest without a scene, a piece outside every
// stretch, a piece the tractor cannot reach from where it starts, restarts or
// is stopped by a hint, a backdrop picture that ends inside the driving view on
// a 20:9 phone or under its top on a 4:3 tablet, a hill layer with a gap or an
// end inside the driving or building view on a 20:9 phone. One line per problem, naming
// the file and the object path.
// Exit 1 when there is any, 0 when the content is clean, 2 for bad usage.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ToolCommands.h"
#include "cameras/CameraControllerTrack.h"
#include "construction/DragableItem.h"
#include "construction/ItemRecharger.h"
#include "level/CheckPointTrigger.h"
#include "level/DefeatController.h"
#include "level/GameHudController.h"
#include "level/GameManager.h"
#include "level/PistaTutorial.h"
#include "level/VictoryController.h"
#include "level/VictoryPoint.h"
#include "localization/SetText.h"
#include "localization/Texts.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneError.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/schema/FieldTraits.h"
#include "progression/GeneralManager.h"
#include "progression/LevelTable.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInput.h"

namespace {

namespace fs = std::filesystem;

// Every object of a loaded scene, active or not, in hierarchy order.
std::vector<GameObject*> AllObjects(const Scene& scene) {
    // The pointers are borrowed from the scene and are valid only while it lives. The order
    // matters to callers that take the first match, such as the choice of the level controller.
    std::vector<GameObject*> all;
    for (GameObject* root : scene.GetRootGameObjects()) root->CollectHierarchy(true, all);
    return all;
}

// Keeps the order of the objects and takes several components of one type on the same object, so a
// doubled component shows up as two entries.
template <class T>
std::vector<T*> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<T*> found;
    for (GameObject* obj : objects) {
        for (T* c : obj->GetComponents<T>()) found.push_back(c);
    }
    return found;
}

// An object counts as under itself. A null object or a null ancestor gives false, since the walk
// ends before comparing null.
bool IsUnder(const GameObject* obj, const GameObject* ancestor) {
    for (const GameObject* at = obj; at; at = at->parentObject()) {
        if (at == ancestor) return true;
    }
    return false;
}

std::string Number(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", x);
    return text;
}

class ContentCheck {
public:
    explicit ContentCheck(fs::path assets) : assets_(std::move(assets)) {}

    int Run() {
        // All three inputs are read before the first exit, so an unreadable table does not hide
        // trouble in the texts or the manager prefab.
        const std::optional<LevelTable> table = ReadTable();
        const std::unique_ptr<Texts::Texts> texts = ReadTexts();
        const std::vector<std::string> implemented = ImplementedScenes();
        // Without a table there is no quest to check. The failure is already counted, so Finish
        // returns 1.
        if (!table) return Finish(0);

        std::set<std::string> ids;
        int checked = 0;
        int waiting = 0;
        for (const LevelTable::Row& row : table->rows()) {
            // Recorded before the implemented filter, because the loop over the implemented names
            // below compares against the whole table.
            ids.insert(row.id);
            if (std::find(implemented.begin(), implemented.end(), row.id) == implemented.end()) {
                // A quest still in the works is only counted for the note; its cargo template and
                // scene may be missing.
                ++waiting;
                continue;
            }
            const std::string place = tableFile_ + ":" + std::to_string(row.line);
            // A missing template does not end the row: the scene is still checked, so one run
            // shows both kinds of problem.
            if (!Resources::Find("Cargamentos/" + std::to_string(row.cargoType), {".prefab"})) {
                Report(place, row.id + ": cargo template \"Cargamentos/" + std::to_string(row.cargoType) +
                                  "\" does not exist");
            }
            if (!SceneManager::SceneExists(row.id)) {
                Report(place, "quest " + row.id + " has no scene (" + (assets_ / "scenes" / (row.id + ".json")).string() +
                                  ")");
                // There is nothing to load, and the quest is left out of the number of checked
                // scenes.
                continue;
            }
            // The text table may be null here; the scene is then checked without its text keys.
            CheckScene(row, texts.get());
            // Also counts a scene that failed to load. This does not show, since the number is
            // printed only when there are no problems.
            ++checked;
        }
        // The opposite direction: a listed name without a row in the table. A name listed twice is
        // reported twice.
        for (const std::string& name : implemented) {
            if (!ids.count(name)) {
                Report(managerFile_, "implementedScenes: \"" + name + "\" is no quest of the level table");
            }
        }
        // Printed as a note without touching the problem count, so waiting quests leave the exit
        // status at 0.
        if (waiting > 0) {
            std::printf("note: %d quests of the level table are not in implementedScenes yet\n", waiting);
        }
        return Finish(checked);
    }

private:
    // The other overloads end here, which keeps printing and counting together. Code that prints a
    // ready-made message itself has to raise problems_ by hand.
    void Report(const std::string& place, const std::string& message) {
        std::printf("%s: %s\n", place.c_str(), message.c_str());
        ++problems_;
    }
    void Report(const std::string& file, const std::string& object, const std::string& message) {
        Report(file + ": " + object, message);
    }
    void Report(const std::string& file, const GameObject* obj, const std::string& message) {
        Report(file, ObjectPath(obj), message);
    }

    // Prints the closing line and turns the count into the exit status. The number of scenes
    // appears only in the clean case.
    int Finish(int checked) {
        if (problems_ > 0) {
            std::printf("%s: %d %s\n", assets_.string().c_str(), problems_, problems_ == 1 ? "problem" : "problems");
            return 1;
        }
        std::printf("%s: ok, %d level scenes\n", assets_.string().c_str(), checked);
        return 0;
    }

    std::optional<LevelTable> ReadTable() {
        // The path is stored as well as used: Run builds the place of each row from it, so this
        // must come before the loop over the rows.
        tableFile_ = (assets_ / "resources/Level/Levels.csv").string();
        auto text = Resources::ReadFile(tableFile_);
        if (!text) {
            Report(tableFile_, "the level table cannot be read");
            return std::nullopt;
        }
        LevelTable table = LevelTable::Parse(*text);
        // Faults in the table do not discard it. They are printed with their own place, and the
        // rows the table does hold are still checked.
        for (const auto& problem : table.problems()) {
            std::printf("%s\n", problem.Text(tableFile_).c_str());
            ++problems_;
        }
        return table;
    }

    std::unique_ptr<Texts::Texts> ReadTexts() {
        textsFile_ = (assets_ / "resources/Texts.csv").string();
        // Loaded by resource name; textsFile_ serves only the messages, here and in the text key
        // check.
        auto asset = Resources::LoadText("Texts");
        if (!asset) {
            Report(textsFile_, "the text table cannot be read");
            return nullptr;
        }
        auto texts = std::make_unique<Texts::Texts>(*asset);
        if (!texts->Built()) {
            Report(textsFile_, texts->Error());
            // Null turns the key check off, so a broken table gives one problem instead of one for
            // every text in every scene.
            return nullptr;
        }
        return texts;
    }

    // The quest ids the game opens a scene for, from the persistent managers' prefab.
    std::vector<std::string> ImplementedScenes() {
        managerFile_ = (Resources::ResourceRoot() / "Managers/GeneralManager.prefab").string();
        try {
            if (GameObject* managers = SceneManager::LoadPrefab("Managers/GeneralManager")) {
                // The list is returned by value, so the caller does not depend on the loaded
                // prefab.
                if (auto* general = managers->GetComponent<GeneralManager>()) return general->implementedScenes;
            }
        } catch (const SceneError& error) {
            std::printf("%s\n", error.what());
            ++problems_;
            // With an empty list every quest of the table counts as waiting, and no scene is
            // loaded.
            return {};
        }
        // Reached both when the prefab is not found and when it holds no GeneralManager.
        Report(managerFile_, "no GeneralManager; no level scene is listed as implemented");
        return {};
    }

    void CheckScene(const LevelTable::Row& row, const Texts::Texts* texts) {
        const fs::path file = SceneManager::SceneFile(row.id);
        const std::string name = file.string();
        Scene scene(row.id, -1, false);  // dormant: nothing of the level runs
        try {
            SceneLoader::LoadInto(file, scene);
        } catch (const SceneError& error) {
            // The loader's message names the file, the object and the field.
            std::printf("%s\n", error.what());
            ++problems_;
            return;
        }
        const std::vector<GameObject*> all = AllObjects(scene);
        const std::vector<GameManager*> managers = ComponentsOf<GameManager>(all);
        GameManager* gm = managers.empty() ? nullptr : managers.front();
        if (!gm) Report(name, "(scene)", "no level controller (GameManager)");
        for (size_t i = 1; i < managers.size(); ++i) {
            Report(name, managers[i]->gameObject(), "a second level controller (GameManager); play uses only one");
        }

        CheckVehicle(name, all, gm);
        const GameObject* zone = CheckZone(name, all);
        const std::vector<CheckPointTrigger*> checkpoints = CheckCheckpoints(name, all, gm);
        CheckRequired(name, all, gm);
        CheckHints(name, row.id, gm, checkpoints.size());
        if (texts) CheckTextKeys(name, all, *texts);
        CheckPieces(name, all, gm, zone);
        CheckReach(name, all, gm, checkpoints);
        CheckBackdrops(name, all, gm);
        CheckHillLayers(name, all, gm);
    }

    void CheckVehicle(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm) {
        // One match is enough. The controller may sit on the tagged object or on a child, and
        // inactive ones count as well.
        const bool found = std::any_of(all.begin(), all.end(), [](const GameObject* obj) {
            return obj->CompareTag("Player") && obj->GetComponentInChildren<CarController>(true);
        });
        if (!found) Report(name, "Player", "no vehicle: no object tagged \"Player\" holds a CarController");
        if (gm && !gm->carController) Report(name, gm->gameObject(), "carController is not set");
    }

    const GameObject* CheckZone(const std::string& name, const std::vector<GameObject*>& all) {
        // The first tagged object is taken as the zone; pieces under a second one would be
        // reported as outside.
        for (const GameObject* obj : all) {
            if (obj->CompareTag("ZonaConst")) return obj;
        }
        Report(name, "ZonaConst", "no construction zone (an object tagged \"ZonaConst\")");
        return nullptr;
    }

    // The checkpoints of the level's list in list order, each reported when it is
    // no checkpoint, out of track order or outside the start and end markers.
    std::vector<CheckPointTrigger*> CheckCheckpoints(const std::string& name, const std::vector<GameObject*>& all,
                                                     const GameManager* gm) {
        std::vector<CheckPointTrigger*> listed;
        const GameObject* list = gm ? gm->_checkpointList.get() : nullptr;
        // Reported only when there is a controller that could hold the list; a missing controller
        // has its own line.
        if (gm && !list) Report(name, gm->gameObject(), "_checkpointList is not set (the parent of the checkpoints)");
        if (list) {
            const Transform* parent = list->transform();
            // Looks at direct children only. A checkpoint nested deeper does not join the list and
            // is reported further down as outside it.
            for (int i = 0; i < parent->childCount(); ++i) {
                GameObject* child = parent->GetChild(i)->gameObject();
                if (auto* checkpoint = child->GetComponent<CheckPointTrigger>()) {
                    listed.push_back(checkpoint);
                } else {
                    // Such a child is left out of the list, so it neither takes part in the order
                    // check nor adds a stretch.
                    Report(name, child, "child of the checkpoint list without a CheckPointTrigger");
                }
            }
        }
        // Each checkpoint is compared with the one before it, and an equal x is an error too. For
        // x = 10, 50, 20, 30 only the third is reported, since 30 is right of 20 again.
        for (size_t i = 1; i < listed.size(); ++i) {
            const float before = listed[i - 1]->transform()->position().x;
            const float x = listed[i]->transform()->position().x;
            if (x <= before) {
                Report(name, listed[i]->gameObject(),
                       "checkpoint at x=" + Number(x) + " is not right of " + ObjectPath(listed[i - 1]->gameObject()) +
                           " (x=" + Number(before) + "); checkpoints go in track order, left to right");
            }
        }
        // n checkpoints cut the track into n + 1 stretches, so two fill the three timers and a
        // third would need a fourth.
        if (listed.size() > 2) {
            Report(name, list, "more than two checkpoints; the HUD has timers for three stretches");
        }
        for (CheckPointTrigger* checkpoint : ComponentsOf<CheckPointTrigger>(all)) {
            // Without a list every checkpoint would count as outside it, so the test on list
            // leaves just the one report about the unset field.
            if (std::find(listed.begin(), listed.end(), checkpoint) == listed.end() && list) {
                Report(name, checkpoint->gameObject(), "checkpoint outside the checkpoint list; play never counts it");
            }
        }
        if (gm && gm->startPoint && gm->endPoint) {
            const float start = gm->startPoint->position().x;
            const float end = gm->endPoint->position().x;
            for (CheckPointTrigger* checkpoint : listed) {
                const float x = checkpoint->transform()->position().x;
                // A checkpoint on a marker is refused as well, as it would leave a stretch without
                // length. With start 0 and end 60, both 0 and 60 are reported but 59 is not.
                if (x <= start || x >= end) {
                    Report(name, checkpoint->gameObject(),
                           "checkpoint at x=" + Number(x) + " is not between the start (x=" + Number(start) +
                               ") and the end (x=" + Number(end) + ")");
                }
            }
        }
        return listed;
    }

    // The goal, the markers, the HUD, both result screens, the camera and the pedals.
    void CheckRequired(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm) {
        if (ComponentsOf<VictoryPoint>(all).empty()) Report(name, "(scene)", "no goal (VictoryPoint)");
        if (ComponentsOf<GameHudController>(all).empty()) Report(name, "(scene)", "no HUD (GameHudController)");
        if (ComponentsOf<VictoryController>(all).empty()) {
            Report(name, "(scene)", "no victory screen (VictoryController)");
        }
        if (ComponentsOf<DefeatController>(all).empty()) {
            Report(name, "(scene)", "no defeat screen (DefeatController)");
        }
        // Asks whether the component exists anywhere in the scene. The carInput test below asks
        // whether the controller refers to it, so missing pedals can give two lines.
        if (ComponentsOf<CarInput>(all).empty()) Report(name, "(scene)", "no pedals (CarInput)");
        CheckCamera(name, all, gm);
        // The fields below belong to the controller. The component checks above need none and have
        // already run.
        if (!gm) return;
        const GameObject* at = gm->gameObject();
        if (!gm->startPoint) Report(name, at, "startPoint is not set (the start marker)");
        if (!gm->endPoint) Report(name, at, "endPoint is not set (the end marker)");
        if (!gm->_HUD) Report(name, at, "_HUD is not set (the level HUD's root)");
        if (!gm->victoryMenu) Report(name, at, "victoryMenu is not set (the victory screen)");
        if (!gm->failHud) Report(name, at, "failHud is not set (the defeat screen)");
        if (!gm->carInput) Report(name, at, "carInput is not set (the pedals)");
        if (!gm->ZonaConstrucciones) Report(name, at, "ZonaConstrucciones is not set (the construction zone)");
    }

    // The level is seen through the rendering camera, tagged "MainCamera", steered by
    // the level camera, whose driving view follows a part of the vehicle.
    void CheckCamera(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm) {
        const bool rendering = std::any_of(all.begin(), all.end(), [](const GameObject* obj) {
            // The tag and the Camera must be on the same object; a tagged parent with the camera
            // on a child does not pass.
            return obj->CompareTag("MainCamera") && obj->GetComponent<Camera>();
        });
        if (!rendering) Report(name, "(scene)", "no camera: no object tagged \"MainCamera\" with a Camera");
        const std::vector<CameraControllerTrack*> tracks = ComponentsOf<CameraControllerTrack>(all);
        if (tracks.empty()) {
            Report(name, "(scene)", "no level camera (CameraControllerTrack)");
            // The steps below read the first level camera, so they cannot go on with an empty
            // list.
            return;
        }
        if (gm && !gm->cameraControllerTrack) Report(name, gm->gameObject(), "cameraControllerTrack is not set");
        const VirtualCamera* view = tracks.front()->_vmGame.get();
        // Either link may be unset, the view or what it follows. Both cases leave target null and
        // end in the single report below.
        const Transform* target = view ? view->Follow.get() : nullptr;
        // First way to belong to the vehicle: a CarController on the followed object or on one of
        // its parents.
        bool follows = target && target->gameObject()->GetComponentInParent<CarController>();
        // Second way: the target is, or lies below, an object tagged Player. This also accepts a
        // part that sits beside the object with the CarController rather than under it.
        for (const GameObject* obj : all) {
            if (target && obj->CompareTag("Player") && IsUnder(target->gameObject(), obj)) follows = true;
        }
        if (!follows) {
            Report(name, tracks.front()->gameObject(),
                   "the level camera's driving view (_vmGame) follows no part of the vehicle");
        }
    }

    // The level camera's controller when it and every part that the view checks measure
    // are there, else null: each missing part is reported by the other checks.
    static const CameraControllerTrack* ViewedTrack(const std::vector<GameObject*>& all, const GameManager* gm) {
        const std::vector<CameraControllerTrack*> tracks = ComponentsOf<CameraControllerTrack>(all);
        const CameraControllerTrack* track = tracks.empty() ? nullptr : tracks.front();
        const VirtualCamera* view = track ? track->_vmGame.get() : nullptr;
        const bool whole =
            gm && gm->startPoint && gm->endPoint && view && view->Follow && track->GetComponent<Camera>();
        return whole ? track : nullptr;
    }

    // A backdrop (an object named "Backdrop" drawing a picture) brings its own sky, so past
    // its edge the camera's plain clear colour would show as a strip. The driving view is
    // the farthest from it, so the widest: it must fill that view on the widest phones
    // (20:9) wherever the camera goes, from the building view's left limit or the
    // tractor's start to the right limit past the goal, and up to its top on a 4:3
    // tablet, where a camera with minAspect shows more above. Below, the ground hides it.
    void CheckBackdrops(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm) {
        const CameraControllerTrack* track = ViewedTrack(all, gm);
        if (!track) return;
        const Camera* camera = track->GetComponent<Camera>();
        const VirtualCamera* view = track->_vmGame.get();
        constexpr float kWidest = 20.f / 9, kTablet = 4.f / 3;
        const Vector3 eye = view->Follow->position() + view->followOffset;
        const float left = std::min(gm->startPoint->position().x - track->cameraOffsetLimitXLeft, eye.x);
        const float right = gm->endPoint->position().x + std::max(track->cameraOffsetLimitXRight, view->followOffset.x);
        const float high = std::max(gm->startPoint->position().y, gm->endPoint->position().y) + view->followOffset.y;
        const float tan = std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2);
        const float taller = camera->minAspect > kTablet ? camera->minAspect / kTablet : 1;
        for (const SpriteRenderer* backdrop : ComponentsOf<SpriteRenderer>(all)) {
            if (backdrop->gameObject()->name != "Backdrop" || !backdrop->sprite) continue;
            const Sprite& picture = *backdrop->sprite;
            const Vector3 at = backdrop->transform()->position();
            const Vector3 scale = backdrop->transform()->lossyScale();
            const Vector2 size{picture.size().x / picture.pixelsPerUnit() * scale.x,
                               picture.size().y / picture.pixelsPerUnit() * scale.y};
            const float x0 = at.x - picture.pivot().x * size.x, x1 = x0 + size.x;
            const float y1 = at.y + (1 - picture.pivot().y) * size.y;
            const float distance = at.z - eye.z;
            const float halfWidth = distance * tan * kWidest, halfHeight = distance * tan * taller;
            const auto shortOf = [&](const std::string& edge, float edgeAt, float needed, const std::string& where) {
                Report(name, backdrop->gameObject(),
                       "backdrop's " + edge + " edge at " + Number(edgeAt) +
                           " shows sky past it: the driving view reaches " + Number(needed) + " " + where);
            };
            if (x0 > left - halfWidth) {
                shortOf("left", x0, left - halfWidth, "on a 20:9 screen at x=" + Number(left));
            }
            if (x1 < right + halfWidth) {
                shortOf("right", x1, right + halfWidth, "on a 20:9 screen at x=" + Number(right));
            }
            if (y1 < high + halfHeight) shortOf("top", y1, high + halfHeight, "on a 4:3 screen");
        }
    }

    struct ViewReach {
        float left, right, eyeZ;  // the view's x from left to right, its eye's depth
    };
    struct HillTile {
        float x0, x1;
        const GameObject* obj;
    };

    // A hill layer is a row of tiles of one picture at one depth ("Backgrounds/Layers/Hills*",
    // its stretched Base aside): through a gap or past an end of the row the sky would
    // show under the hill line. The row must run unbroken across every place a view
    // reaches on the widest phones (20:9): the driving view along the camera's way, and the
    // building view, when the level has one, at the scene's distance (the farthest it
    // goes) between its left and right limits.
    void CheckHillLayers(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm) {
        const CameraControllerTrack* track = ViewedTrack(all, gm);
        if (!track) return;
        const Camera* camera = track->GetComponent<Camera>();
        const VirtualCamera* driving = track->_vmGame.get();
        const float start = gm->startPoint->position().x, end = gm->endPoint->position().x;
        const Vector3 eye = driving->Follow->position() + driving->followOffset;
        std::vector<ViewReach> reaches{{std::min(start - track->cameraOffsetLimitXLeft, eye.x),
                                        end + std::max(track->cameraOffsetLimitXRight, driving->followOffset.x),
                                        eye.z}};
        if (const VirtualCamera* building = track->_vmFree.get()) {
            reaches.push_back({start - track->cameraOffsetLimitXLeft, end + track->cameraOffsetLimitXRight,
                               building->transform()->position().z});
        }
        const float spread = std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2) * 20.f / 9;
        for (auto& [row, tiles] : HillRows(all)) {
            float from = std::numeric_limits<float>::max(), to = std::numeric_limits<float>::lowest();
            for (const ViewReach& reach : reaches) {
                const float halfWidth = (row.second - reach.eyeZ) * spread;
                from = std::min(from, reach.left - halfWidth);
                to = std::max(to, reach.right + halfWidth);
            }
            CheckHillRow(name, row.first, tiles, from, to);
        }
    }

    // The hill tiles by picture and depth, in order from the left.
    static std::map<std::pair<std::string, float>, std::vector<HillTile>> HillRows(
        const std::vector<GameObject*>& all) {
        std::map<std::pair<std::string, float>, std::vector<HillTile>> rows;
        for (const SpriteRenderer* tile : ComponentsOf<SpriteRenderer>(all)) {
            if (!tile->sprite) continue;
            const Sprite& picture = *tile->sprite;
            const std::string& path = picture.name();
            const bool base = path.size() >= 4 && path.compare(path.size() - 4, 4, "Base") == 0;
            if (path.rfind("Backgrounds/Layers/Hills", 0) != 0 || base) continue;
            const float width = picture.size().x / picture.pixelsPerUnit() * tile->transform()->lossyScale().x;
            const Vector3 at = tile->transform()->position();
            const float x0 = at.x - picture.pivot().x * width;
            rows[{path, at.z}].push_back({x0, x0 + width, tile->gameObject()});
        }
        for (auto& [row, tiles] : rows) {
            std::sort(tiles.begin(), tiles.end(), [](const HillTile& a, const HillTile& b) { return a.x0 < b.x0; });
        }
        return rows;
    }

    void CheckHillRow(const std::string& name, const std::string& picture, const std::vector<HillTile>& tiles,
                      float from, float to) {
        constexpr float kSeam = 0.01f;  // tiles laid edge to edge meet within rounding
        const std::string needed = ": the views on a 20:9 screen reach from x=" + Number(from) + " to " + Number(to);
        float covered = from;
        for (const HillTile& tile : tiles) {
            if (covered >= to) return;
            if (tile.x0 > covered + kSeam) {
                Report(name, tile.obj,
                       "hill layer " + picture + " shows sky from x=" + Number(covered) + " to " +
                           Number(std::min(tile.x0, to)) + needed);
                return;
            }
            covered = std::max(covered, tile.x1);
        }
        if (covered < to)
            Report(name, tiles.back().obj, "hill layer " + picture + " ends at x=" + Number(covered) + needed);
    }

    void CheckHints(const std::string& name, const std::string& id, const GameManager* gm, size_t checkpoints) {
        // The limit is included because there is one stretch more than checkpoints: one checkpoint
        // needs pictures 0 and 1, and a level without any still needs picture 0.
        for (size_t stretch = 0; stretch <= checkpoints; ++stretch) {
            const std::string path = GameHudController::HintPath(id, static_cast<int>(stretch));
            if (!Resources::Find(path, {".png", ".svg"})) {
                // A missing picture has no object of its own, so the checkpoint list is named, or
                // the scene when there is no list.
                const std::string place = gm && gm->_checkpointList ? ObjectPath(gm->_checkpointList.get()) : "(scene)";
                Report(name + ": " + place,
                       "stretch " + std::to_string(stretch) + " has no hint picture \"" + path + "\"");
            }
        }
    }

    void CheckTextKeys(const std::string& name, const std::vector<GameObject*>& all, const Texts::Texts& texts) {
        for (const SetText* text : ComponentsOf<SetText>(all)) {
            // An empty key is accepted as a text that asks for no lookup.
            if (!text->textCode.empty() && !texts.Contains(text->textCode)) {
                Report(name, text->gameObject(), "text key \"" + text->textCode + "\" is not in " + textsFile_);
            }
        }
    }

    // A piece belongs to the construction zone and lies between the start and end
    // markers, so in one of the stretches the checkpoints cut that span into. A piece
    // waiting in a supply slot's holder is not on the track yet.
    void CheckPieces(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm,
                     const GameObject* zone) {
        // Both markers are needed for the position test. When one is unset, CheckRequired reports
        // it, and the pieces are still tested for their parent.
        const bool markers = gm && gm->startPoint && gm->endPoint;
        std::vector<const GameObject*> holders;
        for (const ItemRecharger* slot : ComponentsOf<ItemRecharger>(all)) {
            // A slot without a holder excuses no piece.
            if (slot->holder) holders.push_back(slot->holder->gameObject());
        }
        for (const DragableItem* piece : ComponentsOf<DragableItem>(all)) {
            const GameObject* obj = piece->gameObject();
            // A piece at any depth below a holder is skipped for both tests, so a spare parked far
            // beyond the end is no problem.
            if (std::any_of(holders.begin(), holders.end(), [&](const GameObject* h) { return IsUnder(obj, h); })) {
                continue;
            }
            // The zone must be the direct parent; a piece grouped under another object inside the
            // zone is reported. This does not end the piece's checks, so one piece can give two
            // lines.
            if (zone && obj->parentObject() != zone) {
                Report(name, obj, "piece outside the construction zone " + ObjectPath(zone));
            }
            if (!markers) continue;
            const float x = obj->transform()->position().x;
            const float start = gm->startPoint->position().x;
            const float end = gm->endPoint->position().x;
            // Unlike checkpoints, pieces may stand exactly on a marker: with start 0 and end 60, x
            // = 60 passes and 75 is reported.
            if (x < start || x > end) {
                Report(name, obj,
                       "piece at x=" + Number(x) + " lies outside every stretch (start x=" + Number(start) +
                           ", end x=" + Number(end) + ")");
            }
        }
    }

    // A piece can be picked up only while its near edge lies more than 3 units ahead of
    // the tractor. Where the tractor comes to rest before the player builds (its start,
    // the copy taken at a checkpoint, which is a restart's place, the stop of a hint zone
    // that cuts the pedals) the pieces ahead of it in its stretch must lie further than
    // that, with room for a tractor that rolls on a little: else the player meets a piece
    // "too close to the tractor" with nothing on screen saying why.
    void CheckReach(const std::string& name, const std::vector<GameObject*>& all, const GameManager* gm,
                    const std::vector<CheckPointTrigger*>& checkpoints) {
        constexpr float kReach = 3;    // the pieces' reach rule
        // The copy at a checkpoint is taken as the tractor's nose enters its zone, with the
        // tractor about 2 units short of it; one of those is kept as slack.
        constexpr float kAtCheck = -1;
        constexpr float kRollOn = 2;   // a tractor rolls on a little once a hint has cut the pedals
        constexpr float kMargin = 1;   // room for where exactly the tractor halts
        if (!gm || !gm->carController) return;
        struct Rest {
            float x;
            std::string what;
        };
        std::vector<Rest> rests{{gm->carController->transform()->position().x, "the tractor's start"}};
        for (const CheckPointTrigger* c : checkpoints) {
            rests.push_back({c->transform()->position().x + kAtCheck, "a restart at " + ObjectPath(c->gameObject())});
        }
        for (const PistaTutorial* hint : ComponentsOf<PistaTutorial>(all)) {
            const Collider2D* zone = hint->GetComponent<Collider2D>();
            if (hint->isOpen && zone) rests.push_back({zone->bounds().max().x + kRollOn, "the stop at " + ObjectPath(hint->gameObject())});
        }
        for (const DragableItem* piece : ComponentsOf<DragableItem>(all)) {
            const Collider2D* shape = piece->GetComponent<Collider2D>();
            if (!shape) continue;
            const float x = piece->transform()->position().x;
            const Rest* nearest = nullptr;
            for (const Rest& r : rests) {
                if (r.x < x && (!nearest || r.x > nearest->x)) nearest = &r;
            }
            const float edge = shape->bounds().min().x;
            if (nearest && edge <= nearest->x + kReach + kMargin) {
                Report(name, piece->gameObject(),
                       "piece's near edge at x=" + Number(edge) + " is out of the tractor's reach from " + nearest->what +
                           " (x=" + Number(nearest->x) + "); it must lie beyond x=" + Number(nearest->x + kReach + kMargin));
            }
        }
    }

    fs::path assets_;
    // Each stays empty until its reading method has run; later messages use them as places.
    std::string tableFile_, textsFile_, managerFile_;
    // Sums up over the table, the texts, the manager prefab and all scenes, and alone decides
    // between exit 0 and 1.
    int problems_ = 0;
};

int RunCheckContent(const std::vector<std::string>& args) {
    // A leading dash is refused so that a mistyped option is not taken for a folder. The order of
    // the tests matters: args[0] is read only when there is one, and its first character only when
    // it is not empty.
    if (args.size() > 1 || (!args.empty() && (args[0].empty() || args[0][0] == '-'))) {
        std::fprintf(stderr, "usage: hayride-tools check-content [ASSETS_DIR]\n");
        return 2;
    }
    const fs::path assets = args.empty() ? Resources::AssetRoot() : fs::path(args[0]);
    std::error_code error;
    // With the error code overload, a path that cannot be examined gives false instead of an
    // exception and so ends in the usage status 2.
    if (!fs::is_directory(assets / "scenes", error) || !fs::is_directory(assets / "resources", error)) {
        std::fprintf(stderr, "hayride-tools check-content: '%s' is no assets folder (no scenes/ and resources/)\n",
                     assets.string().c_str());
        return 2;
    }
    // Must come before the check, which finds prefabs, texts and pictures by name under this root.
    Resources::SetAssetRoot(assets);
    // Keeps echoed log messages from mixing with the report lines.
    Log::SetEcho(false);
    // Lives until Run has returned, so it outlasts every scene the check loads.
    Engine engine;
    return ContentCheck(assets).Run();
}

}  // namespace

ToolCommand CheckContentCommand() { return {"check-content", "[ASSETS_DIR]  check every implemented level scene for missing or broken content", RunCheckContent}; }
