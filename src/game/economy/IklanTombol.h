#pragma once
// Advert buttons: IklanTombol makes a button count clicks for one slot and
// shows the advert icon in its top-right corner when the slot asks for it.
// PengikatTombol binds the configured button slots of each loaded scene and
// switches off the old advert listeners of those buttons; PengikatPenjaga
// binds buttons made later, retrying every 1.5 s while the scene is loaded.

#include <map>
#include <string>
#include <vector>

#include "game/economy/IklanConfig.h"
#include "platform/core/Core.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace zup {
class Button;
}  // namespace zup

namespace zup::game::AturIklan {

class IklanTombol : public Behaviour, public PointerDownHandler, public PointerClickHandler {
public:
    static constexpr const char* NAMA_IKON = "[AturIklan Ikon]";

    std::string slotId;
    bool dariConfig = false;

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;
    void onPointerDown(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;

    void SegarkanIkon();
    bool HarusTampil() const;
    /// The icon's image, or none.
    Image* Ikon() const { return ikon_.get(); }

private:
    Ref<Selectable> sel_;
    bool bisaDiklik_ = false;
    Ref<Image> ikon_;
    double cekBerikut_ = 0;
};

class PengikatTombol {
public:
    /// The old entry points whose listeners a bound button stops calling.
    static const std::vector<std::string>& MethodIklanLama();

    static void PasangDiScene(Scene scene);
    /// "Root/Child/..." under the scene's roots; the first root of that name
    /// under which the rest exists wins. None when nothing matches.
    static GameObject* CariPath(const std::vector<GameObject*>& akar, const std::string& path);
    static void Pasang(GameObject& objek, const AturanSlot& slot);
    static void MatikanIklanLama(Button& tombol);
    static bool AdalahTargetIklanLama(const Object* target, const std::string& kelas, const std::string& method);
};

class PengikatPenjaga : public Behaviour {
public:
    static constexpr double JEDA = 1.5;
    static inline Ref<PengikatPenjaga> _inst;

    struct Entri {
        AturanSlot slot;
        Ref<GameObject> go;
    };

    /// Watches a slot (replacing an older entry of its id); creates the watcher when none exists.
    static void Pantau(const AturanSlot& slot, GameObject* objek);
    static size_t JumlahPantau();
    static void reset();

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    void lintas();
};

}  // namespace zup::game::AturIklan
