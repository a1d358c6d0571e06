#pragma once
// Test components that hear physics callbacks.
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/schema/Schema.h"
#include "platform/physics/Collision2D.h"

// Every callback as "label:Trigger:OtherObject" or "label:Collision:OtherObject", in one journal.
std::vector<std::string>& ContactJournal();

class ContactLog : public Component {
public:
    std::string label = "log";
    std::vector<Collision2D> collisions;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    static void Describe(Schema<ContactLog>& s) { s.Field("label", &ContactLog::label); }
};

// Destroys the object of whatever it touches (at the end of the frame).
class DestroyOnContact : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;
    static void Describe(Schema<DestroyOnContact>&) {}
};
