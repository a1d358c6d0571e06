#pragma once
// The component kind the engine and reader benchmarks put on their objects: it
// turns a little every frame and refers to another object by name, so a scene
// of them exercises both dispatch and reference resolution. Each benchmark that
// needs it calls RegisterBenchSpinner first, so any one of them runs alone.
#include "TestKinds.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/schema/Schema.h"

class Spinner : public Component {
public:
    float angle = 0;
    float speed = 1;
    Ref<GameObject> other;
    void Update() override { angle += speed; }
    static void Describe(Schema<Spinner>& s) {
        s.Field("angle", &Spinner::angle).Field("speed", &Spinner::speed).Field("other", &Spinner::other);
    }
};

inline void RegisterBenchSpinner() { RegisterTestKind<Spinner>("Spinner"); }
