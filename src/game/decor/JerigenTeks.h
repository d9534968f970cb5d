#pragma once
// Lettering on the jerry can carried on the pillion seat: up to ten text
// pieces, each with its font, colour, place, size and turn, stored per bike
// as one versioned string, shown to the room and drawn on the can's label.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace zup {
class Font;
class GameObject;
class MeshFilter;
class Transform;
class WorldText;
}  // namespace zup

namespace zup::game {

class MotorModManager;

class JerigenTeks : public Behaviour {
public:
    struct Potong {
        std::string teks;
        std::int32_t font = 0;
        Color32 warna{0x14, 0x14, 0x14, 0xFF};
        float x = 0;
        float y = 0;
        float putar = 0;
        float ukuran = 0.35f;
    };
    struct Isi {
        std::vector<Potong> potong;
    };

    static inline const std::array<std::string, 3> NAMA_FONT = {"Spidol", "Tegas", "Gaul"};
    /// The shipped font file of each name, in the same order.
    static inline const std::array<std::string, 3> BERKAS_FONT = {
        "DejaVuSansMono-BoldOblique.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-BoldItalic.ttf"};
    static inline const std::array<Color32, 6> WARNA = {
        Color32{0x14, 0x14, 0x14, 0xFF}, Color32{0xD0, 0x1C, 0x1C, 0xFF}, Color32{0x1B, 0x3F, 0xC8, 0xFF},
        Color32{0x1E, 0x8C, 0x2E, 0xFF}, Color32{0xF2, 0xF2, 0xF2, 0xFF}, Color32{0xFF, 0xB0, 0x00, 0xFF}};
    static constexpr const char* AWALAN = "JERIGEN_";
    static constexpr const char* TOKEN_JARINGAN = "JERIGEN";
    static constexpr int MAKS_POTONG = 10;
    static constexpr int MAKS_HURUF = 100;
    static constexpr int MAKS_BARIS = 6;
    static constexpr const char* NAMA_LABEL = "Jerigen_LabelTeks";
    static constexpr float GESER_X = 0.085f;
    static constexpr float GESER_Y_BAWAH = -0.095f;
    static constexpr float GESER_Y_ATAS = 0.115f;
    static constexpr float UKURAN_MIN = 0.08f;
    static constexpr float UKURAN_MAKS = 1.2f;
    static constexpr float UKURAN_BAWAAN = 0.35f;

    /// Raised whenever stored or previewed lettering changes.
    static Event<>& Berubah();

    static Isi Polos() { return {}; }
    static std::string Kunci(const std::string& motorId) { return AWALAN + motorId; }
    static std::string Tulis(const Isi* isi);
    static std::string Tulis(const Isi& isi) { return Tulis(&isi); }
    static Isi Urai(std::string_view s);
    static std::string F(float v);
    static float P(std::string_view teks, float bawaan);
    static std::optional<Potong> UraiPotong(std::string_view font, std::string_view warna, std::string_view base64);
    static std::string Bersihkan(std::string_view teks);
    /// A stored turn in degrees as it reads back: [-180, 180) at four decimals.
    static float PutarSah(float derajat);
    /// RRGGBB, upper case.
    static std::string Hex(const Color32& c);

    static Isi BacaTersimpan(const std::string& motorId);
    static void Simpan(const std::string& motorId, const Isi& isi);
    static Isi Ambil(const MotorModManager* motor);
    static void SetPratinjau(Transform* motorRoot, const Isi& isi);
    static void HapusPratinjau();
    static bool AdaPratinjau() { return praAda_; }
    static void Kabari();
    static std::optional<std::string> DataJaringan(const std::string& motorId);
    static void TerimaJaringan(GameObject* motor, std::string_view s);

    /// @name On the can's template
    ///@{
    /// Entry i draws NAMA_FONT[i].
    std::vector<std::shared_ptr<Font>> font;
    /// The label surface; found by name when not set.
    Ref<MeshFilter> label;
    ///@}

    void SiapkanAkar();
    void Segarkan();
    static Transform* CariAnak(Transform* t, std::string_view nama);
    WorldText* Tmp(int i);
    Transform* Akar() const { return _akar.get(); }
    /// The text objects built so far (tests).
    size_t JumlahTmp() const { return _tmp.size(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Ref<Transform> _akar;
    std::vector<Ref<WorldText>> _tmp;
    Ref<MotorModManager> _mm;
    EventToken _langganan{};
    bool _berlangganan = false;

    static inline Ref<Transform> _praMotor;
    static inline Isi _praIsi;
    static inline bool praAda_ = false;
};

/// On another player's bike: the lettering last received for it.
class JerigenTeksJaringan : public Component {
public:
    JerigenTeks::Isi isi;
};

}  // namespace zup::game
