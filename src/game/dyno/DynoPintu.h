#pragma once
// The lobby's "DYNO" door: a copy of the photo studio's door placed under it in
// the lobby's button column. It installs itself on every single load of the
// lobby and waits for the studio's door to appear.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace zup {
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class DynoPintu : public Behaviour {
public:
    static constexpr const char* SceneLobi = "SCENEBARU";
    static constexpr const char* TeksJudul = "DYNO";
    static constexpr const char* TeksKet = "Tes tenaga & setel mesin";

    static DynoPintu* instance() { return _instance.get(); }
    /// The scene hook (registered once) and its run for the scene already active.
    static void Boot();
    static void CekSceneAwal();

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Places the door under the studio's; nothing when the column already has one.
    void Pasang(RectTransform& studio);
    void SegarkanTeks();

private:
    static inline Ref<DynoPintu> _instance;
    Routine cariPintu();
    Ref<Text> _judul, _ket;
    EventToken _langganan;
};

}  // namespace zup::game
