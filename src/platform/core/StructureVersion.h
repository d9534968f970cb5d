#pragma once
// Grows whenever any object gains or loses a component or a parent, or objects are
// destroyed: look-ups cached against it (a collider's body) stay true while it holds.

#include <cstdint>

namespace zup {

inline uint64_t& structureVersion() {
    static uint64_t version = 0;
    return version;
}

/// Grows whenever an object is switched on or off, a behaviour enabled or disabled, or
/// siblings reordered: with structureVersion, what a walk over a tree of objects finds
/// stays the same while both hold (the UI's layout and drawing lists are kept so).
inline uint64_t& activationVersion() {
    static uint64_t version = 0;
    return version;
}

}  // namespace zup
