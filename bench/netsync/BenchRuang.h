#pragma once
// Set-up the netsync benchmarks share: remote views found by their object (or
// an ancestor), the shipped content, and BEAT's template text.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

namespace zup::bench {

template <class View>
void siapkanRuang(std::map<const GameObject*, std::unique_ptr<View>>& views) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    views.clear();
    BikeNetView::setLookup([&views](const GameObject& go) -> BikeNetView* {
        for (const Transform* t = &go.transform(); t; t = t->parent())
            if (auto it = views.find(&t->gameObject()); it != views.end()) return it->second.get();
        return nullptr;
    });
    Resources::setContentRoot(std::string(ZUP_SOURCE_DIR) + "/content");
}

inline std::optional<std::string> templatBeat() {
    return Files::readAll(std::string(ZUP_SOURCE_DIR) + "/content/MotorPrefabs/Beat.json");
}

}  // namespace zup::bench
