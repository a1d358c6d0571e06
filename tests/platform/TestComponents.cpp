/*
 * Holds the one journal the recorders share, created on the first call, and registers Recorder's
 * fields and two operations by name with the schema.
 */
#include "TestComponents.h"

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Describe(Schema<Recorder>& s) {
    s.Field("label", &Recorder::label);
    s.Field("counter", &Recorder::counter);
    s.Field("target", &Recorder::target);
    s.Field("peer", &Recorder::peer);
    s.Field("values", &Recorder::values);
    s.Field("bumpAfter", &Recorder::bumpAfter);
    s.Operation("Bump", &Recorder::Bump);
    s.Operation("Add", &Recorder::Add);
}
