#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/core/Routine.h"
#include "platform/schema/Schema.h"

// Every lifecycle call, as "name:Hook", in one shared journal.
std::vector<std::string>& Journal();

class Recorder : public Component {
public:
    std::string label = "r";
    int counter = 0;
    Ref<GameObject> target;
    Ref<Recorder> peer;
    std::vector<float> values;
    float bumpAfter = -1;  // at Start, Bump is invoked this many seconds later (none if negative)

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        if (bumpAfter >= 0) Invoke("Bump", bumpAfter);
    }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Bump() { ++counter; }
    void Add(int n) { counter += n; }

    static void Describe(Schema<Recorder>& s);

private:
    // The label is read at the moment of the call, so a hook that runs before the label is set is
    // entered under the default, as "r:Awake".
    void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

// Only overrides Update: the engine must not dispatch FixedUpdate/LateUpdate to it.
class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    static void Describe(Schema<Ticker>& s) { s.Field("ticks", &Ticker::ticks); }
};

class Quiet : public Component {
public:
    float speed = 1;
    bool flag = false;
    Vector3 offset;
    Color tint;
    std::string text;
    void SetSpeed(float s) { speed = s; }
    static void Describe(Schema<Quiet>& s) {
        s.Operation("SetSpeed", &Quiet::SetSpeed);
        s.Field("speed", &Quiet::speed).Field("flag", &Quiet::flag).Field("offset", &Quiet::offset);
        s.Field("tint", &Quiet::tint).Field("text", &Quiet::text);
    }
};
