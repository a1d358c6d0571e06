#include "platform/object/KindCast.h"

#include <cstdint>
#include <limits>

#include "platform/object/Component.h"

namespace {
constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
constexpr std::ptrdiff_t kNotOfKind = std::numeric_limits<std::ptrdiff_t>::max();
int gNextSlot = 0;
}  // namespace

KindCast::KindCast(Caster cast) : cast_(cast), slot_(gNextSlot++) {}

void* KindCast::Apply(Component* c) const {
    if (!c) return nullptr;
    const int id = c->Type().id;
    if (id < 0) return cast_(c);  // a class outside the registry: ask every time
    if (static_cast<size_t>(id) < offsets_.size()) {
        const std::ptrdiff_t offset = offsets_[id];
        if (offset == kNotOfKind) return nullptr;
        if (offset != kUnknown) return reinterpret_cast<char*>(c) + offset;
    }
    return Learn(c, id);
}

void* KindCast::Learn(Component* c, int typeId) const {
    // Every object of one class has its T part at the same place, so one answer serves them all.
    void* part = cast_(c);
    if (offsets_.size() <= static_cast<size_t>(typeId)) offsets_.resize(typeId + 1, kUnknown);
    offsets_[typeId] = part ? reinterpret_cast<char*>(part) - reinterpret_cast<char*>(c) : kNotOfKind;
    return part;
}
