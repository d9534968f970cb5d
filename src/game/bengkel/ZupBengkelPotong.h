#pragma once
// Marks the root of a ready-made workshop piece (a template of the build bar),
// so a copy in a built workshop can be told from the plain pieces' meshes.
#include "platform/core/Component.h"

namespace zup::game {

class ZupBengkelPotong : public Component {
public:
    ZupBengkelPotong() = default;
    ZupBengkelPotong(const ZupBengkelPotong&) = default;
};

}  // namespace zup::game
