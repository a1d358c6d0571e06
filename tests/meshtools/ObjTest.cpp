/*
 * Checks the OBJ writer and reader, first against literal text and then against each other. A
 * small shared mesh is written, with or without group names, and parsed back to see that vertices,
 * triangles and sub-meshes survive. Hand-written text then covers forms that the writer tests do
 * not produce, and bad input must give a null mesh and an exact message in the error string.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/mesh/ObjReader.h"
#include "meshtools/ObjWriter.h"

namespace {

// Four vertices and two triangles sharing the edge 1-2. The coordinates include a fraction, a
// negative and a value small enough to be printed with an exponent.
std::shared_ptr<Mesh> TwoTriangles() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, -0.249f}, {1.5f, 0, 0}, {0, 1e-7f, 3}, {-2, 4, 0}});
    mesh->SetTriangles({0, 1, 2, 2, 1, 3}, 0);
    return mesh;
}

// Indices count from 0 in the mesh and from 1 in the text, so triangle 2, 1, 3 becomes "f 3 2 4".
// With one sub-mesh and no names, no usemtl line is expected.
TEST(ObjWriter, WritesVerticesThenOneBasedFaces) {
    EXPECT_EQ(ObjWriter::ToString(*TwoTriangles()),
              "v 0 0 -0.249\n"
              "v 1.5 0 0\n"
              "v 0 1e-07 3\n"
              "v -2 4 0\n"
              "f 1 2 3\n"
              "f 3 2 4\n");
}

TEST(ObjWriter, NamesEveryGroupWhenGivenNames) {
    auto mesh = TwoTriangles();
    mesh->SetSubMeshCount(3);  // sub-mesh 1 stays empty, sub-mesh 2 has no name given
    mesh->SetTriangles({3, 2, 0}, 2);
    std::ostringstream out;
    ObjWriter::Write(*mesh, out, {"Wood", "Paint"});
    // Drops the vertex lines by cutting at the first usemtl. If none were written, find would give
    // npos and substr would throw.
    const std::string faces = out.str().substr(out.str().find("usemtl"));
    // Paint keeps its line though it has no faces, which holds its place in the numbering; the
    // unnamed third group falls back to its zero-based index.
    EXPECT_EQ(faces, "usemtl Wood\nf 1 2 3\nf 3 2 4\nusemtl Paint\nusemtl submesh2\nf 4 3 1\n");
    std::string error;
    auto back = ObjReader::Parse(out.str(), "named.obj", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->subMeshCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(back->GetTriangles(s), mesh->GetTriangles(s));

    auto single = TwoTriangles();
    std::ostringstream one;
    ObjWriter::Write(*single, one, {"Wood"});
    EXPECT_NE(one.str().find("usemtl Wood\nf 1 2 3\n"), std::string::npos) << "even a single group is named";
}

TEST(ObjReader, ReadsBackWhatTheWriterWrote) {
    auto mesh = TwoTriangles();
    mesh->SetSubMeshCount(3);  // sub-mesh 1 stays empty and must survive
    mesh->SetTriangles({3, 2, 0}, 2);
    std::string error;
    auto back = ObjReader::Parse(ObjWriter::ToString(*mesh), "round.obj", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->vertices(), mesh->vertices());
    ASSERT_EQ(back->subMeshCount(), 3);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(back->GetTriangles(s), mesh->GetTriangles(s));
    // The maximum is taken per axis, from three different vertices: x from vertex 1, y from vertex
    // 3, z from vertex 2.
    EXPECT_EQ(back->bounds().max(), (Vector3{1.5f, 4, 3}));
}

TEST(ObjReader, FansPolygonsAndResolvesEveryReferenceForm) {
    const std::string text =
        "# a quad and a triangle\n"
        "o thing\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\r\nv 0 1 0\n"
        "vn 0 0 1\nvt 0 0\n"
        "f 1/1/1 2//1 3/1 4\n"
        "usemtl other\n"
        "f -1 -3 -2  # counted back from the last vertex\n";
    std::string error;
    auto mesh = ObjReader::Parse(text, "forms.obj", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->vertexCount(), 4);
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // The quad is fanned from its first corner: 0, 1, 2 and then 0, 2, 3. The texture and normal
    // parts after the slashes do not affect the indices.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // With four vertices defined, a negative reference n means index 4 + n, so -1, -3, -2 give 3,
    // 1, 2.
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{3, 1, 2}));
}

TEST(ObjReader, NamesFileAndLineOfABadStatement) {
    const std::pair<const char*, const char*> table[] = {
        {"v 0 0 0\nv 1 x 0\n", "bad.obj:2: 'x' is not a finite number"},
        {"v 0 0\n", "bad.obj:1: a vertex needs x y z"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least three vertices"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 4\n", "bad.obj:4: '4' does not name a vertex defined above"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 0 1 2\n", "bad.obj:4: '0' does not name a vertex defined above"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 -4\n", "bad.obj:4: '-4' does not name a vertex defined above"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3x\n", "bad.obj:4: '3x' does not name a vertex defined above"},
    };
    for (const auto& [text, message] : table) {
        std::string error;
        // With three vertices defined, 4 is one past the end and -4 one before the start, while 0
        // names nothing because counting starts at 1.
        EXPECT_EQ(ObjReader::Parse(text, "bad.obj", error), nullptr) << text;
        EXPECT_EQ(error, message);
    }
    // A huge token is quoted by a short prefix, not in full.
    const std::pair<std::string, std::string> huge[] = {
        {"v 0 " + std::string(10'000'000, '1') + "x 0\n", "bad.obj:1: '1111111111111111111111111111111111111...' is not a finite number"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 " + std::string(10'000'000, '9') + "\n",
         "bad.obj:4: '9999999999999999999999999999999999999...' does not name a vertex defined above"},
    };
    for (const auto& [text, message] : huge) {
        std::string error;
        EXPECT_EQ(ObjReader::Parse(text, "bad.obj", error), nullptr);
        EXPECT_EQ(error, message);
    }
    std::string error;
    // A file that cannot be read fails before any line is parsed, so the message carries the path
    // without a line number.
    EXPECT_EQ(ObjReader::ReadFile("/nonexistent/mesh.obj", error), nullptr);
    EXPECT_EQ(error, "/nonexistent/mesh.obj: cannot read the file");
}

}  // namespace
