#pragma once
// Grows whenever any object gains or loses a component or a parent, or objects are
// destroyed: look-ups cached against it (a collider's body) stay true while it holds.

#include <cstdint>

namespace zup {

inline uint64_t& structureVersion() {
    static uint64_t version = 0;
    return version;
}

}  // namespace zup
