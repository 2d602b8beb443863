// SPDX-License-Identifier: MIT
#include "platform/scene/object.h"

#include <vector>

namespace ka {
namespace {
// Gives each live Object a slot in one shared table, so an id can be checked after its target is
// gone. The constructor and destructor both raise the slot's generation, and Resolve compares it
// with the id's.
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t generation = 0;
};
struct Registry {
    // Slot 0 is a placeholder, so a default ObjectId resolves to null.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeList;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    auto& r = Reg();
    std::uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& s = r.slots[index];
    s.ptr = this;
    // A fresh slot reads 1 after creation, 2 after destruction, 3 after reuse.
    ++s.generation;
    m_id = {index, s.generation};
}

Object::~Object() {
    auto& r = Reg();
    Slot& s = r.slots[m_id.index];
    s.ptr = nullptr;
    ++s.generation;  // any handle still holding the old generation now reads empty
    r.freeList.push_back(m_id.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    auto& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.ptr : nullptr;
}

}  // namespace ka
