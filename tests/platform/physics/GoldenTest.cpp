// Golden determinism: the playground's bodies after a fixed number of steps
// hash to a recorded value. The Box2D version is part of the test's name and
// is checked, so an upgrade fails here on purpose and the hash is re-recorded
// knowingly (run the test, take the printed hash, rename the test). The
// version is the one the library reports (Debian's 2.4.1 says 2.4.0).
#include <box2d/b2_settings.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "PhysicsTest.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

std::uint64_t Fnv1a(std::uint64_t hash, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        hash ^= (bits >> (8 * i)) & 0xffu;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

class Golden : public PhysicsTest {};

TEST_F(Golden, PlaygroundPosesAfter600StepsMatchTheRecordingOnBox2D_2_4_0) {
    ASSERT_EQ(b2_version.major * 10000 + b2_version.minor * 100 + b2_version.revision, 20400)
        << "Box2D changed: re-record the hash below and rename this test after the new version";
    engine->LoadSceneNow(SceneManager::SceneFile("PhysicsPlayground"), "PhysicsPlayground", -1);
    Steps(600);

    std::vector<GameObject*> objects;
    for (GameObject* root : Engine::Get().activeScene()->GetRootGameObjects()) root->CollectHierarchy(false, objects);
    std::uint64_t hash = 14695981039346656037ull;
    int bodies = 0;
    for (GameObject* o : objects) {
        const Rigidbody2D* body = o->GetComponent<Rigidbody2D>();
        if (!body) continue;
        ++bodies;
        hash = Fnv1a(hash, body->position().x);
        hash = Fnv1a(hash, body->position().y);
        hash = Fnv1a(hash, body->rotation());
    }
    EXPECT_GT(bodies, 3) << "the vehicle, its trailer and crates";
    // Recorded with the game's own sine and cosine (platform/math/PortableTrig), which Box2D takes too.
    EXPECT_EQ(hash, 0xf884d1667285a36dull) << std::hex << "poses after 600 steps hash to 0x" << hash;
}
