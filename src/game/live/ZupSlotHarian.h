#pragma once
// The look of one day slot by its state (today, claimed, locked, normal) and by
// whether its day is a jackpot day. The state is read from which marks the
// manager shows, so the manager never needs to know this component exists.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zup {
class Sprite;
}

namespace zup::game {

class ZupSlotHarian : public Behaviour {
public:
    struct Gaya {
        std::shared_ptr<Sprite> kartu, lencana;
        std::string tulisan;
        Color warnaHari{1, 1, 1, 1}, warnaHadiah{1, 1, 1, 1}, warnaLencana{1, 1, 1, 1};
        float terangIkon = 1;
    };
    static constexpr const char* Pemisah = " • ";

    Ref<GameObject> sumber;
    std::vector<Ref<GameObject>> ikut;
    Ref<Image> gambar;
    std::shared_ptr<Sprite> gambarBesar;
    int mulaiBesar = 3;
    Ref<Image> latarKartu;
    Ref<GameObject> tandaKunci, tandaCentang;
    Ref<Image> lencana;
    Ref<Text> teksLencana;
    Ref<Text> teksHari, teksHadiah;
    Gaya gayaNormal, gayaHariIni, gayaTerkunci, gayaDiambil, gayaBonus;
    std::vector<std::shared_ptr<Sprite>> ikonUrut;
    std::shared_ptr<Sprite> ikonBonus;

    /// Forgets the applied state, so the next pass applies again.
    void Segarkan() { _keadaan = -1; _urut = -1; }
    /// Whether the table entry at the slot position is a jackpot day.
    static bool KartuBonus(int urut);
    /// A badge text through the language table, part by part when it holds the separator.
    static std::string Terjemah(const std::string& teks);
    /// The state last applied: 0 normal, 1 today, 2 locked, 3 claimed; -1 before the first pass.
    int Keadaan() const { return _keadaan; }

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void lateUpdate() override;

private:
    void Terapkan();

    int _keadaan = -1, _urut = -1;
    bool _bonus = false;
    EventToken _tBahasa{};
    bool _langganan = false;
};

}  // namespace zup::game
