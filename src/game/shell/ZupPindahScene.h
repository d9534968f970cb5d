#pragma once
// The one scene changer of offline play. Muat passes through the empty
// transition scene "ZUP_Transisi" made at run time: the old scenes are torn
// down while only the transition scene is loaded, unused assets are dropped,
// then the named scene is loaded in single mode.

#include <string>

#include "platform/core/Event.h"

namespace zup::game {

class ZupPindahScene {
public:
    static constexpr const char* SCENE_TRANSISI = "ZUP_Transisi";

    /// Changes to the named scene through the transition scene. An empty name does
    /// nothing; an unknown scene logs an error; while a change runs the request is
    /// ignored with a warning.
    static void Muat(const std::string& namaScene);
    /// True while a change runs.
    static bool SedangPindah();

    /// Raised with each scene's name just before the change tears it down
    /// (the cloud save holds its automatic sync while the garage goes).
    static inline Event<const std::string&> OnBongkar;
    /// Raised after the named scene is loaded and the change is over.
    static inline Event<const std::string&> OnSelesai;

    /// Forgets a running change (tests).
    static void reset();
};

}  // namespace zup::game
