#pragma once
// Keeps the chat controls out of the free-ride city "SCENEGAMEPLAY" and on in
// every other scene: checked when made and whenever shown.
#include <string>

#include "platform/core/Component.h"

namespace zup::game {

class DetektorAktifChat : public Behaviour {
public:
    static constexpr const char* SCENE_TANPA_CHAT = "SCENEGAMEPLAY";
    /// Whether the chat controls belong in the scene of that name.
    static bool BolehDi(const std::string& scene) { return scene != SCENE_TANPA_CHAT; }

    void awake() override { Periksa(); }
    void onEnable() override { Periksa(); }

private:
    void Periksa();
};

}  // namespace zup::game
