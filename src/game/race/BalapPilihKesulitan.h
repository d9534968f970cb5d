#pragma once
// The modal that asks how strong the rivals are right before an offline race starts from
// the lobby: three cards with their prize multipliers, the last choice marked. A race
// button calls Tanya with a way to press itself again; a card stores the choice and
// presses it, and that second Tanya lets the race through once.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace zup {
class Font;
class GameObject;
class Sprite;
class Text;
class Transform;
}  // namespace zup

namespace zup::game {

class BalapPilihKesulitan : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* KUNCI = "BALAP_KESULITAN";

    /// True: the dialog asks (or already does) and the caller stops; false: go on racing.
    static bool Tanya(std::function<void()> ulang);
    /// The open dialog, or none.
    static BalapPilihKesulitan* Aktif() { return _aktif.get(); }
    /// The remembered choice, clamped to 0..2 (1 when none is stored).
    static int Tersimpan();
    /// Forgets a pending pass and an open dialog (a fresh start of the game).
    static void Reset();

    void Pilih(int k);
    void Batal();

    void onDestroy() override;

private:
    void Bangun();
    Text* Teks(Transform* induk, const std::string& isi, float ukuran, const Color& warna, bool penuh,
               Vector2 pos = {}, Vector2 ukuranKotak = {});

    static inline bool _lanjut = false;
    static inline Ref<BalapPilihKesulitan> _aktif;
    std::function<void()> _ulang;
    std::shared_ptr<Font> _font;
    std::shared_ptr<Sprite> _sp;
};

}  // namespace zup::game
