/*
 * Gives each object a slot in one shared table and resolves handles against it. A new object takes
 * a freed slot or grows the table; retiring it changes the slot's generation before the slot is
 * offered again.
 */
#include "platform/core/Object.h"

namespace zup {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct SlotTable {
    std::vector<Slot> slots{1};  // slot 0 is "none"
    std::vector<uint32_t> free;
    int nextInstanceId = 1;
};

// Never destroyed: objects held by other statics may die after it at exit.
SlotTable& table() {
    static SlotTable* t = new SlotTable;
    return *t;
}

}  // namespace

namespace detail {
RefFixups*& activeRefFixups() {
    static RefFixups* fixups = nullptr;
    return fixups;
}
}  // namespace detail

Object::Object() { claimSlot(); }
Object::Object(std::string name) : name_(std::move(name)) { claimSlot(); }
Object::Object(const Object& other) : name_(other.name_) { claimSlot(); }

void Object::claimSlot() {
    SlotTable& t = table();
    instanceId_ = t.nextInstanceId++;
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[slot_];
    s.object = this;
    // Slot 1 is first claimed at generation 1, retired to 2 and claimed again at 3, so a handle
    // holding (1, 1) stays none.
    generation_ = ++s.generation;
}

Object::~Object() { retire(); }

void Object::retire() {
    // Retiring can come before the destructor; slot 0 marks it done, so the slot is not freed
    // twice.
    if (slot_ == 0) return;
    SlotTable& t = table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    ++s.generation;  // stale refs can never match again
    t.free.push_back(slot_);
    slot_ = 0;
}

Object* Object::lookup(uint32_t slot, uint32_t generation) {
    SlotTable& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace zup
