/*
 * Records physics contacts as text lines in one journal shared by all logging components, in the
 * order the callbacks arrive. Solid contacts are also kept whole on the component, and other
 * components answer a contact by destroying the other object.
 */
#include "ContactLog.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider2D.h"

std::vector<std::string>& ContactJournal() {
    // Created on the first call and kept until the program ends, so entries pile up across tests
    // unless a caller clears them.
    static std::vector<std::string> journal;
    return journal;
}

void ContactLog::OnTriggerEnter2D(Collider2D* other) {
    ContactJournal().push_back(label + ":Trigger:" + other->gameObject()->name);
}

void ContactLog::OnCollisionEnter2D(const Collision2D& c) {
    ContactJournal().push_back(label + ":Collision:" + c.gameObject->name);
    collisions.push_back(c);
}

void DestroyOnContact::OnCollisionEnter2D(const Collision2D& c) { Object::Destroy(c.gameObject); }

void DestroyOnContact::OnTriggerEnter2D(Collider2D* other) { Object::Destroy(other->gameObject()); }
