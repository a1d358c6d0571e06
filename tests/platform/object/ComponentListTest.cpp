// The engine's lists of components by kind, kept between looks: after each kind
// of change a list, already built before it, must read as a fresh walk of the
// hierarchy would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/TestComponents.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "TestKinds.h"
#include "TestSupport.h"

namespace {

// A kind that is not a component class: its part sits after the Component part.
class Sized {
public:
    // The probe is called through a pointer to this base, so it needs a virtual call at the right
    // address inside the object.
    virtual ~Sized() = default;
    virtual int size() const = 0;
};

// Component comes first and Sized second, so a Sized pointer to a probe normally holds a different
// address from its Component pointer. Treating one as the other without a cast would make size()
// read the wrong virtual table.
class SizedProbe : public Component, public Sized {
public:
    int n = 0;
    int size() const override { return n; }
    static void Describe(Schema<SizedProbe>& s) { s.Field("n", &SizedProbe::n); }
};

}  // namespace

class ComponentLists : public EngineTest {
public:
    using EngineTest::Frames;

    // P (nothing listed): A (a), B (nothing): Bx (b), C (c); Q: D (d).
    static void SetUpTestSuite() { RegisterTestKind<SizedProbe>("SizedProbe"); }

    // Runs before each test and again for every case of the first test, so it must rebuild the
    // whole tree and overwrite every pointer from the run before. Creation order matters: siblings
    // and roots are walked in that order, which gives a, b, c, d.
    void SetUp() override {
        EngineTest::SetUp();
        P = GameObject::Create("P");
        P->AddComponent<Quiet>();
        A = Child("A", P, "a");
        B = Child("B", P, nullptr);
        Bx = Child("Bx", B, "b");
        C = Child("C", P, "c");
        Q = GameObject::Create("Q");
        D = Child("D", Q, "d");
    }

    // The parent must not be null, since its transform is read; roots are made with
    // GameObject::Create instead. A null label leaves the object without a Recorder, so it takes
    // part in the hierarchy but not in the list.
    static GameObject* Child(const char* name, GameObject* parent, const char* label) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent->transform());
        if (label) o->AddComponent<Recorder>()->label = label;
        return o;
    }

    // Keeps the order in which the engine returns the components, which is what the tests compare.
    // Each call also asks for the Recorder list, so tests call it just to have that list built
    // before the next change.
    static std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (const Recorder* r : GameObject::FindObjectsOfType<Recorder>()) out.push_back(r->label);
        return out;
    }

    GameObject *P = nullptr, *A = nullptr, *B = nullptr, *Bx = nullptr, *C = nullptr, *Q = nullptr, *D = nullptr;
};

TEST_F(ComponentLists, AListBuiltBeforeAChangeReadsAsAFreshWalkAfterIt) {
    struct Case {
        const char* what;
        std::function<void(ComponentLists&)> change;
        std::vector<std::string> expected;
    };
    // Expected orders are depth first, parent before children, one root after the other. With B
    // moved to index 2, P's children are A, C, B, so the labels read a, c, then b from Bx, then d
    // under Q.
    const Case cases[] = {
        {"a sibling moved first",
         [](ComponentLists& t) { t.C->transform()->SetSiblingIndex(0); },
         {"c", "a", "b", "d"}},
        {"a sibling holding the kind only on its child, moved last",
         [](ComponentLists& t) { t.B->transform()->SetSiblingIndex(2); },
         {"a", "c", "b", "d"}},
        {"an object re-parented under the next root",
         [](ComponentLists& t) { t.A->transform()->SetParent(t.Q->transform()); },
         {"b", "c", "d", "a"}},
        {"a parent holding no listed kind deactivated", [](ComponentLists& t) { t.P->SetActive(false); }, {"d"}},
        {"and activated again",
         [](ComponentLists& t) {
             // The list is asked for between the two switches so that it is read while P is
             // inactive. Without that read, both changes could cancel out before anything looked.
             t.P->SetActive(false);
             Labels();
             t.P->SetActive(true);
         },
         {"a", "b", "c", "d"}},
        {"an object between, holding nothing, deactivated",
         [](ComponentLists& t) { t.B->SetActive(false); },
         {"a", "c", "d"}},
        {"a component disabled",
         [](ComponentLists& t) { t.C->GetComponent<Recorder>()->SetEnabled(false); },
         {"a", "b", "d"}},
        {"a component destroyed, within its frame",
         [](ComponentLists& t) { Object::Destroy(t.C->GetComponent<Recorder>()); },
         {"a", "b", "d"}},
        {"an object destroyed, once its frame is over",
         [](ComponentLists& t) {
             // Destroying an object is checked only after a frame has run, whereas the destroyed
             // component in the case before must be gone from the list at once.
             Object::Destroy(t.C);
             t.Frames(1);
         },
         {"a", "b", "d"}},
        {"a component added beside another",
         [](ComponentLists& t) { t.A->AddComponent<Recorder>()->label = "a2"; },
         {"a", "a2", "b", "c", "d"}},
        {"a new object put under a root", [](ComponentLists& t) { Child("E", t.P, "e"); }, {"a", "b", "c", "e", "d"}},
        {"a component added to an inactive object, once the object is active",
         [](ComponentLists& t) {
             // The second Recorder arrives while its object is inactive, with the list read before
             // and after. Activation must then bring in both, b before b2, in the order they were
             // added.
             t.Bx->SetActive(false);
             Labels();
             t.Bx->AddComponent<Recorder>()->label = "b2";
             Labels();
             t.Bx->SetActive(true);
         },
         {"a", "b", "b2", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp once and will call TearDown once after the body,
        // so tearing down first keeps the calls paired and gives each case a fresh tree.
        TearDown();
        SetUp();
        // Checks the starting order and also builds the list that the change must then bring up to
        // date.
        ASSERT_EQ(Labels(), (std::vector<std::string>{"a", "b", "c", "d"}));
        c.change(*this);
        EXPECT_EQ(Labels(), c.expected);
    }
}

// A kind asked for only after the objects changed (no list saw the changes), and
// whose part is not where its component starts.
TEST_F(ComponentLists, AKindFirstAskedLaterFindsEveryComponentOfItAtItsPart) {
    // Builds the Recorder list only; Sized is not asked for until all three probes are in place.
    Labels();
    // B gets its probe before A, yet the result must be 1, 2, 3: hierarchy order, not the order of
    // adding.
    B->AddComponent<SizedProbe>()->n = 2;
    A->AddComponent<SizedProbe>()->n = 1;
    GameObject* later = Child("F", Q, nullptr);
    later->AddComponent<SizedProbe>()->n = 3;
    std::vector<int> sizes;
    for (const Sized* s : GameObject::FindObjectsOfType<Sized>()) sizes.push_back(s->size());
    EXPECT_EQ(sizes, (std::vector<int>{1, 2, 3}));
    // The cast moves the pointer to the Sized part, the address the search must return. A comes
    // first in the walk, so its probe is the single result.
    EXPECT_EQ(GameObject::FindObjectOfType<Sized>(), static_cast<Sized*>(A->GetComponent<SizedProbe>()));
    B->SetActive(false);
    sizes.clear();
    for (const Sized* s : GameObject::FindObjectsOfType<Sized>()) sizes.push_back(s->size());
    EXPECT_EQ(sizes, (std::vector<int>{1, 3}));
}
