#pragma once
// Component kinds that only tests use. A test program whose folder holds a
// TestKinds.cpp lists its shared probes there, in RegisterTestKinds, which the
// test main calls after the layers' lists; a kind that one test file keeps to
// itself is registered by that file's fixture with RegisterTestKind.
#include <typeinfo>

#include "platform/schema/ComponentRegistry.h"
#include "platform/schema/Schema.h"

void RegisterTestKinds();

// Adds T under `name` unless it is already registered (fixtures set up once per suite).
template <class T>
void RegisterTestKind(const char* name) {
    if (!ComponentRegistry::Get().Find(typeid(T))) RegisterComponent<T>(name);
}
