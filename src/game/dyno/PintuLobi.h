#pragma once
// A door in the lobby's button column (STUDIO, DYNO): a copy of a lobby button placed in the
// same column, made pressable and given its own icon and action.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace zup {
class GameObject;
class RectTransform;
class Text;
struct Vector2;
}  // namespace zup

namespace zup::game {

class PintuLobi {
public:
    struct Hasil {
        GameObject* tombol = nullptr;
        Text* judul = nullptr;  ///< the title text ("Judul", else the first text); none without one
        Text* ket = nullptr;    ///< the caption ("Keterangan", else the second text); none without one
    };
    /// Copies `contoh` under its parent as `nama` at `posisi`, right after it: no old press
    /// listeners, no lock, fully shown and pressable, the pack sprite `ikon` on its "Icon",
    /// `aksi` on press; shown. The copy's texts are left for the caller to write.
    static Hasil Pasang(RectTransform& contoh, const std::string& nama, const Vector2& posisi, const std::string& ikon,
                        std::function<void()> aksi);
    /// Calls `buat` on every single load of the scene named `scene` from now on; `token` holds
    /// the one subscription (a second call replaces it).
    static void IkutiScene(EventToken& token, const std::string& scene, std::function<void(Scene)> buat);
    /// Calls `buat` now when the active scene is that one.
    static void SceneSekarang(const std::string& scene, const std::function<void(Scene)>& buat);
};

}  // namespace zup::game
