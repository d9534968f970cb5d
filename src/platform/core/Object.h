#pragma once
// Base of everything the game keeps references to across frames. Each live
// object owns a slot in a table; a Ref<T> remembers the slot and its
// generation, so a destroyed target reads as none at the cost of one lookup.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

namespace zup {

class Object {
public:
    virtual ~Object();

    /// Unique id for the life of the process; never reused.
    int instanceId() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    /// Slot and generation behind Ref<T>; (0, 0) is never a live object.
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    /// The object behind a slot, or null once it was destroyed.
    static Object* lookup(uint32_t slot, uint32_t generation);

protected:
    Object();
    explicit Object(std::string name);
    /// A copy is a new object with its own identity; only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    void claimSlot();
    // Lets handles read none at once while the memory lives on until the
    // lifecycle call that destroyed it has returned.
    void retire();

    std::string name_;
    int instanceId_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

namespace detail {
struct RefBase;
// Set while a tree is being cloned: every Ref copied meanwhile is recorded
// so it can be pointed at the clone of its target afterwards.
struct RefFixups {
    std::vector<RefBase*> refs;
};
RefFixups*& activeRefFixups();

struct RefBase {
    uint32_t slot = 0;
    uint32_t generation = 0;

    RefBase() = default;
    RefBase(const Object* object) {  // NOLINT: implicit like a pointer
        if (object) {
            slot = object->slot();
            generation = object->generation();
        }
    }
    RefBase(const RefBase& other) : slot(other.slot), generation(other.generation) { record(); }
    RefBase& operator=(const RefBase& other) {
        slot = other.slot;
        generation = other.generation;
        return *this;
    }
    Object* object() const { return slot ? Object::lookup(slot, generation) : nullptr; }

private:
    void record() {
        if (slot && activeRefFixups()) activeRefFixups()->refs.push_back(this);
    }
};
}  // namespace detail

/// Weak handle: reads as none once the target is destroyed.
template <class T>
class Ref : private detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* object) : RefBase(object) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}  // NOLINT
    Ref(const Ref& other) = default;
    Ref& operator=(const Ref& other) = default;

    /// The target, or null once destroyed.
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { slot = generation = 0; }
};

}  // namespace zup
