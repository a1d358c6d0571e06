/*
 * Turns OBJ text into a Mesh in one pass over its lines. Parse cuts each line into words and hands
 * them to an ObjBuild, which gathers vertices and triangle indices and answers with an error text
 * that ends the reading at the first bad line. The Mesh is made only after the last line was
 * accepted, so a failure returns no half-filled one. Face indices are checked against the vertices
 * gathered so far, so the order of lines matters.
 */
#include "platform/mesh/ObjReader.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "platform/mesh/NumberText.h"
#include "platform/scene/Resources.h"
#include "platform/schema/JsonReader.h"

namespace {

// A token of the file in a message: a short prefix of it, as for JSON values.
std::string QuotedWord(std::string_view word) { return "'" + JsonReader::Cut(word) + "'"; }

// The words are views into `line` and hold only while its text stays unchanged. Treating '\r' as a
// blank drops the one getline leaves on CRLF files.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = line.find_first_not_of(" \t\r", i);
        if (start == std::string_view::npos) break;
        size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        i = end;
    }
    return words;
}

// The mesh so far, one statement at a time; each step returns an error text
// or "" when the statement was fine.
struct ObjBuild {
    std::vector<Vector3> vertices;
    // Starts with one empty list, so back() is valid for faces before any "usemtl".
    std::vector<std::vector<int>> subMeshes = std::vector<std::vector<int>>(1);
    bool anyFace = false;
    bool anyMaterial = false;

    // Reads words[0] unchecked: Parse passes no empty list.
    std::string Statement(const std::vector<std::string_view>& words) {
        if (words[0] == "v") return Vertex(words);
        if (words[0] == "f") return Face(words);
        if (words[0] == "usemtl") NextSubMesh();
        return "";
    }

    std::string Vertex(const std::vector<std::string_view>& words) {
        if (words.size() < 4) return "a vertex needs x y z";
        float c[3];
        for (int i = 0; i < 3; ++i) {
            auto value = ParseFloat(words[i + 1]);
            if (!value) return QuotedWord(words[i + 1]) + " is not a finite number";
            c[i] = *value;
        }
        vertices.push_back({c[0], c[1], c[2]});
        return "";
    }

    std::string Face(const std::vector<std::string_view>& words) {
        if (words.size() < 4) return "a face needs at least three vertices";
        std::vector<int> corners;
        for (size_t i = 1; i < words.size(); ++i) {
            std::string_view ref = words[i].substr(0, words[i].find('/'));
            int index = 0;
            auto [end, ec] = std::from_chars(ref.data(), ref.data() + ref.size(), index);
            const int count = static_cast<int>(vertices.size());
            // With 4 vertices so far, 4 and -1 both resolve to 3; 5 gives 4 and -5 gives -1, which
            // the range check refuses. Text that is not a number leaves index at 0, refused as
            // well.
            int resolved = index < 0 ? count + index : index - 1;
            if (ec != std::errc{} || end != ref.data() + ref.size() || index == 0 ||
                resolved < 0 || resolved >= count) {
                return QuotedWord(words[i]) + " does not name a vertex defined above";
            }
            corners.push_back(resolved);
        }
        // A fan around the first corner: corners 0 1 2 3 give triangles 0 1 2 and 0 2 3.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            subMeshes.back().insert(subMeshes.back().end(), {corners[0], corners[i], corners[i + 1]});
        }
        anyFace = true;
        return "";
    }

    void NextSubMesh() {
        // A second "usemtl" opens a new list even when no face came between, leaving an empty
        // sub-mesh behind.
        if (anyFace || anyMaterial) subMeshes.emplace_back();
        anyMaterial = true;
    }
};

}  // namespace

std::shared_ptr<Mesh> ObjReader::ReadFile(const std::string& path, std::string& error) {
    auto text = Resources::ReadFile(path);
    if (!text) {
        error = path + ": cannot read the file";
        return nullptr;
    }
    return Parse(*text, path, error);
}

std::shared_ptr<Mesh> ObjReader::Parse(const std::string& text, const std::string& file,
                                       std::string& error) {
    ObjBuild build;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so messages carry the line's real place in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        auto words = Words(std::string_view(line).substr(0, line.find('#')));
        if (words.empty()) continue;
        std::string problem = build.Statement(words);
        if (!problem.empty()) {
            error = file + ":" + std::to_string(number) + ": " + problem;
            return nullptr;
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(build.vertices));
    mesh->SetSubMeshCount(static_cast<int>(build.subMeshes.size()));
    for (size_t s = 0; s < build.subMeshes.size(); ++s) {
        mesh->SetTriangles(std::move(build.subMeshes[s]), static_cast<int>(s));
    }
    mesh->RecalculateBounds();
    return mesh;
}
