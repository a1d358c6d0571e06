// Every component kind the source describes is in its layer's list: a class
// with `static void Describe(Schema<X>&)` is registered under its own name,
// unless it is only a base that others take over with Inherit<X>(). A kind
// left out would vanish from every scene that names it; this test names the
// kind and the line to add, and the list it belongs in.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/schema/ComponentRegistry.h"
#include "source/SourceTree.h"

namespace fs = std::filesystem;

namespace {

struct DescribedKind {
    std::string name;
    std::string file;  // relative to src/, e.g. "level/GameManager.h"
};

// The list a kind of `file` belongs in, and the folder heading it goes under.
std::string WhereToAdd(const std::string& file) {
    const fs::path p(file);
    std::vector<std::string> parts(p.begin(), p.end());
    if (parts.front() == "platform")
        return "src/platform/RegisterEngine.cpp, under // " + parts[1] + "/";
    if (parts.front() == "runhooks") return "src/runhooks/RegisterRunHooks.cpp, under // " + parts[parts.size() - 2] + "/";
    return "src/RegisterGame.cpp, under // " + parts.front() + "/";
}

// Described kinds that are neither registered nor only inherited from, each as
// the message that says what to add where.
std::vector<std::string> UnlistedKinds(const fs::path& src, const std::function<bool(const std::string&)>& registered) {
    const std::regex describe(R"(static void Describe\(Schema<(\w+)>&)");
    const std::regex inherit(R"(Inherit<(\w+)>\(\))");
    std::vector<DescribedKind> described;
    std::set<std::string> bases;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string s = ReadAll(entry.path());
        for (std::sregex_iterator it(s.begin(), s.end(), describe), end; it != end; ++it)
            described.push_back({(*it)[1], fs::relative(entry.path(), src).string()});
        for (std::sregex_iterator it(s.begin(), s.end(), inherit), end; it != end; ++it) bases.insert((*it)[1]);
    }
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const DescribedKind& k : described) {
        if (bases.count(k.name) || registered(k.name) || !seen.insert(k.name).second) continue;
        out.push_back("component kind " + k.name + " (" + k.file + ") is not registered: add RegisterComponent<" +
                      k.name + ">(\"" + k.name + "\"); to " + WhereToAdd(k.file));
    }
    return out;
}

std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 ? d.get() : name;
}

}  // namespace

TEST(Registration, EveryDescribedKindIsInItsLayersList) {
    const fs::path src = fs::path(HAYRIDE_TEST_DIR) / "../src";
    const auto missing =
        UnlistedKinds(src, [](const std::string& name) { return ComponentRegistry::Get().Find(name) != nullptr; });
    EXPECT_TRUE(missing.empty()) << Joined(missing);
    ASSERT_TRUE(ComponentRegistry::Get().Find("GameManager") && ComponentRegistry::Get().Find("Transform") &&
                ComponentRegistry::Get().Find("UiCheck"))
        << "the layers' lists did not run before the tests";
}

TEST(Registration, EveryKindIsListedUnderItsOwnClassName) {
    for (const auto& [name, type] : ComponentRegistry::Get().All()) {
        const std::string cpp = Demangled(type->type.name());
        if (cpp.find("::") != std::string::npos) continue;  // a test's own probe in a namespace
        EXPECT_EQ(cpp, name) << "the list registers " << cpp << " under the name \"" << name << "\"";
    }
}

TEST(Registration, CheckerNamesTheMissingKindAndItsList) {
    const fs::path root = fs::temp_directory_path() / ("hayride-kinds-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    fs::create_directories(root / "platform/ui");
    fs::create_directories(root / "level");
    fs::create_directories(root / "runhooks/checks");
    std::ofstream(root / "platform/ui/Graphic.h") << "class Graphic { static void Describe(Schema<Graphic>& s); };\n";
    std::ofstream(root / "platform/ui/Image.h") << "class Image { static void Describe(Schema<Image>& s); };\n";
    std::ofstream(root / "platform/ui/Image.cpp") << "void Image::Describe(Schema<Image>& s) { s.Inherit<Graphic>(); }\n";
    std::ofstream(root / "level/Goal.h") << "class Goal {\n    static void Describe(Schema<Goal>& s);\n};\n";
    std::ofstream(root / "level/Zone.h") << "class Zone { static void Describe(Schema<Zone>& s); };\n";
    std::ofstream(root / "runhooks/checks/Probe.h") << "class Probe { static void Describe(Schema<Probe>& s); };\n";

    const auto missing = UnlistedKinds(root, [](const std::string& name) { return name == "Zone"; });
    fs::remove_all(root);
    ASSERT_EQ(missing.size(), 3u) << Joined(missing);
    const std::string all = Joined(missing);
    EXPECT_NE(all.find("component kind Image (platform/ui/Image.h) is not registered: add RegisterComponent<Image>(\"Image\"); "
                       "to src/platform/RegisterEngine.cpp, under // ui/"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("Goal (level/Goal.h) is not registered: add RegisterComponent<Goal>(\"Goal\"); to src/RegisterGame.cpp, "
                       "under // level/"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("to src/runhooks/RegisterRunHooks.cpp, under // checks/"), std::string::npos) << all;
}
