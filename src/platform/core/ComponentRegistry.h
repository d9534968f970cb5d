#pragma once
// The live components of one kind a facility keeps track of (enabled raycasters, buttons,
// audio listeners...). The list is never destroyed: a scene torn down by an exit handler
// still unregisters its components there, however late the list was first used.

#include <vector>

namespace zup {

template <class T>
std::vector<T*>& componentRegistry() {
    static auto* list = new std::vector<T*>();
    return *list;
}

}  // namespace zup
