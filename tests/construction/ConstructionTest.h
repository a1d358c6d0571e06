#pragma once
// Shared set-up for the construction tests: small test stretches under
// tests/construction/fixtures with a level controller, a drag surface and
// pieces made from the game's piece templates; the pointer is put on world
// points through the scene's camera, as a finger would be. Frames are one
// physics step each (1/50 s).
#include <string>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "construction/DragableItem.h"
#include "level/GameManager.h"
#include "platform/core/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

class ConstructionTest : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;

    // A fixture scene, started and run until play has begun (0.2 s).
    Scene& Load(const std::string& name) {
        Scene& s = engine->LoadSceneNow(std::string(HAYRIDE_TEST_DIR) + "/construction/fixtures/" + name + ".json",
                                        name, -1);
        Steps(12);
        return s;
    }
    // Objects by path from a root of the active scene ("Zone/A").
    static GameObject* Find(const std::string& path) { return FindByPath(path); }
    static DragableItem& Piece(const std::string& path) { return *Find(path)->GetComponent<DragableItem>(); }
    static GameManager& Level() { return *GameManager::Instance; }
    static Vector3 Pos(const DragableItem& p) { return p.transform()->position(); }
    // A private field of a component, read from its state dump.
    template <class T>
    static T Field(const Component& c, const std::string& name) {
        return c.Dump().at(name).get<T>();
    }

    void Steps(int n) { Frames(n, kStep); }

    // The pointer over a world point of the piece plane (z = 0).
    static void PointAt(Vector2 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        Input::MovePointer({s.x, s.y});
    }
    // What the cameras do when a piece is picked up and let go.
    void Hold(DragableItem& piece, Vector2 grabAt) {
        PointAt(grabAt);
        piece.Drag = true;
        piece.positionate = true;
        Level().LockAll();
        Steps(1);
    }
    void DragTo(Vector2 world, int steps = 40) {
        PointAt(world);
        Steps(steps);
    }
    void Release(DragableItem& piece) {
        piece.Drag = false;
        Level().LockAll();
        if (!piece.overlaping) {
            piece.SetMatNormal();
            Level().UnclokAll();
        }
        Steps(1);
    }

    static bool Looks(const DragableItem& p, const std::shared_ptr<Material>& m) {
        return p.meshTarget->sharedMaterial() == m;
    }
    static bool LooksNormal(const DragableItem& p) {
        const auto m = p.meshTarget->sharedMaterial();
        return m && m != p.matRed && m != p.matYellow && m->color() == p.colornum;
    }
    static bool Frozen(const DragableItem& p) { return p._rb->constraints() == RigidbodyConstraints2D::FreezeAll; }
};
