#pragma once
// The my-bikes panel of offline free ride: the round MOTOR KU button lists
// the player's bikes; he takes one out beside him, rides any parked one, and
// stores the others. The lobby's bike recorder runs while the switch is on.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bengkel/ZupMotorkuData.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class Button;
class Font;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace zup

namespace zup::game {

class BikeInteraction;

class ZupMotorku : public Behaviour {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* NAMA_OBJEK = "ZupMotorku (otomatis)";
    static constexpr const char* SceneLobi = "SCENEBARU";
    static inline Ref<ZupMotorku> Instance;
    static const Color Hijau, HijauTua, Koral;
    static const std::array<Vector2, 9> Slot;

    struct Motor {
        std::string id;
        Ref<GameObject> go;
        Ref<BikeInteraction> bi;
    };
    struct Kartu {
        Ref<GameObject> root;
        Ref<zup::Image> bingkai, pil, aksiBg;
        Ref<Text> nama, status, aksiTeks;
        Ref<Button> aksi;
    };

    /// What the feature asks of other subsystems; filled by the app and the missions.
    struct Kait {
        /// The light traffic follows this bike (none: no traffic).
        std::function<void(GameObject& motor)> lalinIkut;
        /// One bike taken out, toward the missions.
        std::function<void()> laporKeluarin;
    };
    static Kait& kait();

    static void Boot();
    static void CekSceneAwal();
    static bool Boleh();
    /// Bikes allowed on the map at once, the current one included.
    static int BatasMotor();
    /// By the graphics choice's base quality.
    static int BatasDariDasar(int dasar);
    /// By the device's memory in MB.
    static int BatasDariMemori(uint64_t mb);
    static std::string IdMotor(const GameObject* motor);

    int JumlahDiMap() const;
    GameObject* MotorDipakai() const { return _aktif.get(); }
    std::vector<GameObject*> MotorDiMap() const;
    const std::vector<Motor>& Daftar() const { return _motor; }
    bool Siap() const { return _siap; }

    void Keluarin(const ZupMotorkuData::Item& item);
    void Simpan(const Motor& m);
    void Ganti(const Motor& m);
    void BukaPanel(bool buka);
    bool PanelTerbuka() const;
    void Segarkan();
    void Pesan(const std::string& teks);
    const std::string& PesanTerakhir() const { return _pesanTerakhir; }

    /// A free spot beside the reference: the first of the nine slots on even, empty ground.
    std::optional<Vector3> CariTitik(const GameObject& acuan) const;
    /// The highest walkable ground under (x, z) within 8 m below the start height.
    static std::optional<float> TanahDi(float x, float dari, float z);
    bool DeketMotorLain(const Vector3& p) const;
    /// Makes the panel now (tests; the start routine does it in play).
    void Pasang();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    GameObject* AcuanPemain(bool dariSadel) const;
    GameObject* AmbilPrefab(const ZupMotorkuData::Item& item) const;
    GameObject* KameraBoongan();
    bool LagiNaik() const;
    void AturTombol();
    void BikinUI();
    Kartu BikinKartu();
    void Upkeep();
    void AbisMuncul(Ref<GameObject> motor, int sisa);
    static std::shared_ptr<Sprite> SprBulat();

    std::vector<Motor> _motor;
    Ref<GameObject> _aktif, _kameraBoongan;
    bool _siap = false;
    float _mulai = 0;
    int _tungguFrame = -1;
    Ref<GameObject> _kanvas, _tombol, _panel;
    Ref<Text> _teksHitung, _teksPesan, _teksBatas;
    Ref<RectTransform> _isiDaftar;
    std::shared_ptr<Font> _font;
    std::vector<Kartu> _kartu;
    float _segarkanBerikut = 0, _cekKameraBerikut = 0, _pesanSampai = 0;
    std::vector<std::function<bool()>> _sinema;
    std::string _pesanTerakhir;
    struct Menunggu {
        Ref<GameObject> motor;
        int frame;
    };
    std::vector<Menunggu> _abisMuncul;
    int _buangMemori = -1;
};

}  // namespace zup::game
