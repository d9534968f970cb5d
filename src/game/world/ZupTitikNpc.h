#pragma once
// A pedestrian area of a riding map: keeps up to `jumlah` pedestrians alive
// while the camera is near and returns them to a shared pool when it moves
// away. The area is a route through the spawner's children, a straight strip
// along its forward axis, or a circular patch. All spawners of a scene share
// one pool and one cap; the bodies are the race spectators' models.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class AnimatorController;
class GameObject;
class Transform;
}  // namespace zup

namespace zup::game {

class ZupNpcHidup;

class ZupTitikNpc : public Behaviour {
public:
    enum class Bentuk { Lurus = 0, Bulat = 1 };

    /// The spectator list as the race subsystem reads it (its `slot` entries).
    struct Daftar {
        struct Slot {
            std::string nama;
            bool aktif = true;
        };
        std::vector<Slot> slot;
    };

    static inline bool FITUR_AKTIF = true;
    static constexpr const char* JALUR_CONTROLLER = "NpcJalan/NpcJalan";
    static constexpr const char* NAMA_GUDANG = "NpcJalan_Gudang";

    /// Filled by the race subsystem: the spectator list (none without it or its slot array),
    /// a spectator model by name, removing the crowd animation from a copy, the race tier.
    static inline std::function<std::optional<Daftar>()> MuatDaftar;
    static inline std::function<GameObject*(const std::string& nama)> MuatModel;
    static inline std::function<void(GameObject& model)> BuangGerakPenonton;
    static inline std::function<int()> TierBalap;

    int jumlah = 2;
    Bentuk bentuk = Bentuk::Lurus;
    float panjang = 24;
    float lebar = 2;
    float radius = 8;
    float jarakAktif = 70;
    float kecJalan = 1.25f;
    float seringAksi = 0.6f;

    static std::vector<Ref<ZupNpcHidup>> Semua, Nganggur;
    static std::vector<Ref<ZupTitikNpc>> SemuaTitik;

    /// The walkable ground under c: a ray from 2 m above, at most 6 m long, on every layer
    /// but the ignore-raycast one, triggers ignored; false (tanah = c) for no hit or a slope
    /// whose normal's up part is below 0.6.
    static bool CariTanah(const Vector3& c, Vector3& tanah);
    /// The scene-wide cap by the race tier: 6, 12 or 20.
    static int BatasTotal();
    static Transform& Gudang();
    /// Forgets the class-wide lists, the controller and the list (tests).
    static void LupakanSemua();

    bool PakaiJalur() const;
    const std::vector<Ref<Transform>>& Jalur() const { return _jalur; }
    int JumlahTitik() const;
    Vector3 TitikKe(int i) const;
    Vector3 DenganLajur(int i, float lajur) const;
    Vector3 TujuanJalur(int& idx, int& arah, float lajur) const;
    bool AwalJalur(float lajur, Vector3& pos, int& idx, int& arah, Vector3& hadap) const;
    bool TitikAcak(Vector3& pos, const Vector3* hindari) const;
    float BatasJarak() const;
    float JarakKe(const Vector3& cam) const;
    float JarakKamera() const { return _jarakKamera; }
    bool Siap() const { return _siap; }
    const std::vector<Ref<ZupNpcHidup>>& Npc() const { return _npc; }

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    ZupNpcHidup* Bikin();
    void Pasang(ZupNpcHidup& otak);
    void Balikin(ZupNpcHidup* n);
    ZupNpcHidup* Rebut();

    std::vector<Ref<ZupNpcHidup>> _npc;
    std::vector<Ref<Transform>> _jalur;
    float _cekAktif = 0;
    bool _siap = false;
    float _jarakKamera = std::numeric_limits<float>::infinity();

    static inline Ref<GameObject> _gudang;
    static inline std::shared_ptr<AnimatorController> _controller;
    static inline bool _controllerDicari = false;
    static inline std::optional<Daftar> _daftar;
    static inline int _frameBikin = -1;
};

}  // namespace zup::game
