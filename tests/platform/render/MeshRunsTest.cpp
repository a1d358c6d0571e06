/*
 * Passes lists of mesh draws to MeshRuns and checks how it joins them, using renderers that record
 * calls and need no window. Neighbours with the same material become one call, whose mesh merges
 * theirs and whose parts carry each draw's matrix. Draws are never reordered to make longer runs.
 * Merged meshes are kept between frames, and Sweep, called after a frame, drops those the frame
 * did without.
 */
#include <gmock/gmock.h>

#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/MeshAssets.h"
#include "platform/render/MeshRuns.h"
#include "platform/render/NullRenderer.h"

namespace {
// The renderer and the runs outlive a single Frame call, so a test can see what is kept from one
// frame to the next.
struct RunsFixture {
    NullRenderer renderer;
    MeshRuns runs;
    std::shared_ptr<const Mesh> cube = [] {
        std::string error;
        return MeshAssets::Load("builtin:cube", error);
    }();
    std::shared_ptr<Material> wood = std::make_shared<Material>("wood");
    std::shared_ptr<Material> roof = std::make_shared<Material>("roof");

    MeshDraw At(float x, const std::shared_ptr<Material>& m) const {
        return {cube, 0, Matrix4x4::TRS({x, 0, 0}, Quaternion::identity(), Vector3::one()), m, nullptr};
    }
    // Names of the frame's calls, each with how many parts it drew.
    std::vector<std::string> Frame(const std::vector<MeshDraw>& draws) {
        // Holds pointers into draws, which must therefore not grow or move until the frame is
        // done.
        std::vector<const MeshDraw*> order;
        for (const MeshDraw& d : draws) order.push_back(&d);
        renderer.BeginFrame({320, 240, Color::black()});
        runs.Draw(order, renderer);
        renderer.EndFrame();
        // Has to follow Draw, so that the meshes this frame used are known and survive.
        runs.Sweep();
        std::vector<std::string> out;
        for (const auto& c : renderer.calls()) out.push_back(c.name + " x" + std::to_string(c.count));
        return out;
    }
};

TEST(MeshRuns, NeighboursOfOneMaterialAreOneDrawAndTheOrderStays) {
    RunsFixture f;
    // Two hives: a body and three roof boards each.
    std::vector<MeshDraw> hives;
    // The hives differ in their matrices alone, and those are kept apart from the merged vertices,
    // so one mesh of three boards serves both.
    for (float x : {0.f, 3.f}) {
        hives.push_back(f.At(x, f.wood));
        for (int board = 0; board < 3; ++board) hives.push_back(f.At(x + 0.1f * board, f.roof));
    }
    EXPECT_THAT(f.Frame(hives), ::testing::ElementsAre("wood x1", "roof x3", "wood x1", "roof x3"));
    EXPECT_EQ(f.runs.keptCount(), 1) << "both hives' boards share one merged mesh";

    std::vector<MeshDraw> many(MeshParts::kMaxParts + 2, f.At(0, f.wood));
    EXPECT_THAT(f.Frame(many), ::testing::ElementsAre("wood x" + std::to_string(MeshParts::kMaxParts), "wood x2"))
        << "a run longer than a mesh holds parts goes on in another draw";
    // The two are the full run and the remaining pair of this frame.
    EXPECT_EQ(f.runs.keptCount(), 2) << "the hives' mesh is gone once a frame did without it";
}

TEST(MeshRuns, PartsPlaceEachDrawWhereItWasAndAChangedMeshIsMergedAgain) {
    RunsFixture f;
    struct Recorder : NullRenderer {
        std::vector<MeshDraw> seen;
        void DrawMesh(const MeshDraw& d, bool transparent) override {
            seen.push_back(d);
            NullRenderer::DrawMesh(d, transparent);
        }
    } recorder;
    // A copy of the cube, so that stretching it later leaves the shared cube as it is.
    auto own = std::make_shared<Mesh>(*f.cube);
    std::vector<MeshDraw> draws = {f.At(1, f.wood), f.At(2, f.wood)};
    draws[1].mesh = own;
    const std::vector<const MeshDraw*> order = {&draws[0], &draws[1]};
    f.runs.Draw(order, recorder);
    ASSERT_EQ(recorder.seen.size(), 1u);
    const MeshDraw merged = recorder.seen[0];  // a copy: the next frame adds to seen
    ASSERT_TRUE(merged.parts);
    // The second part begins where the first one's vertices end.
    EXPECT_EQ(merged.parts->firstVertex, (std::vector<int>{0, f.cube->vertexCount()}));
    EXPECT_EQ(merged.parts->models, (std::vector<Matrix4x4>{draws[0].model, draws[1].model}));
    EXPECT_EQ(merged.mesh->vertexCount(), 2 * f.cube->vertexCount());
    EXPECT_EQ(merged.mesh->vertices()[static_cast<size_t>(f.cube->vertexCount())], f.cube->vertices()[0])
        << "each part keeps its own mesh's vertices, placed by its matrix";

    std::vector<Vector3> stretched = own->vertices();
    for (Vector3& v : stretched) v.y *= 2;
    own->SetVertices(stretched);
    f.runs.Draw(order, recorder);
    ASSERT_EQ(recorder.seen.size(), 2u);
    // The copy in merged still owns the old mesh, so a new one cannot reuse its address and pass
    // for it.
    EXPECT_NE(recorder.seen[1].mesh, merged.mesh) << "a part's mesh changed: merged anew";
    // The last vertex belongs to the second part, the one that was stretched.
    EXPECT_EQ(recorder.seen[1].mesh->vertices().back(), stretched.back());
}
}  // namespace
