#pragma once
// The free camera's shutter: one press renders an HD photo of the orbited bike
// behind a full-screen progress panel, then shows it in the photo result.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace zup {
class Camera;
class Canvas;
class Text;
class Texture2D;
}  // namespace zup

namespace zup::game {

class ZupFotoHasil;

class ZupJepretKamera : public Behaviour {
public:
    /// What the shutter reads of the free camera mode (wired by the app).
    struct FreeCam {
        Camera* cam = nullptr;
        bool aktif = false;
        Transform* motor = nullptr;
        bool ada = false;
    };
    static inline std::function<FreeCam()> LihatFreeCam;

    static bool Boleh();
    static bool Sibuk();
    static void Jepret();
    /// The running shutter, or none before the first press.
    static ZupJepretKamera* Instance();

    /// "MERENDER FOTO HD..." + "  " + percent + "%".
    static std::string TeksProgres(float f);
    void Tutup();
    ZupFotoHasil* hasilUI() const;
    const std::shared_ptr<Texture2D>& hasil() const { return _hasil; }

    void update() override;
    void onDestroy() override;

private:
    void BikinUI();
    Routine Jalan();

    Ref<Canvas> _cv;
    Ref<GameObject> _panelLoading;
    Ref<Text> _txtLoading;
    Ref<ZupFotoHasil> _hasilUI;
    std::shared_ptr<Texture2D> _hasil;
    RoutineHandle _ko;
    bool _sibuk = false;
    EventToken _kaitScene;
};

}  // namespace zup::game
