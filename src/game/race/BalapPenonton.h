#pragma once
// The race crowd: animated spectators around the starting grid and the flag starter in
// front of it, reacting to the race phases, moved to the finish straight once nobody can
// see them jump, and hidden from the show cameras where they block the rider. Also the
// race device tier, which the AI field, the recorder, the crowd and the street people
// size their work by.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/race/TahapBalap.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class AudioSourceComponent;
class Camera;
class Collider;
class MeshRendererData;
class RigidBody;
class Transform;
}  // namespace zup

namespace zup::game {

class BalapDirektur;
class JokiBendera;
class PenontonDaftar;
class PenontonGerak;

class BalapPenonton : public Behaviour {
public:
    /// What the device scorer knows: its chosen category and its two lowest categories,
    /// compared by identity (null chosen = not scored yet).
    struct Kategori {
        const void* terpilih = nullptr;
        const void* performaRendah = nullptr;
        const void* performaSedang = nullptr;
    };
    /// Filled by the device scorer while one exists; unset or none = no scorer in the scene.
    static inline std::function<std::optional<Kategori>()> perangkat;

    /// @name Switches
    ///@{
    static inline bool pakaiPenonton = true;
    static inline bool pakaiJoki = true;
    static inline int maksPenonton = 15;
    static constexpr std::array<float, 3> TINGGI_CEK = {0.5f, 1.0f, 1.5f};
    static inline bool jokiTengah = true;
    static inline bool pagarFinish = true;
    static constexpr float JOKI_DEPAN = 5.5f;
    ///@}

    /// 0 on the weakest devices, 1 on medium ones, 2 otherwise; read anew at each call.
    static int TierBalap();
    /// The tier's spectator limit (6, 10, 15, never above `maksPenonton`); `kentang` on tier 0.
    static int BatasTier(bool& kentang);
    static BalapPenonton* Instance() { return _instance.get(); }

    /// The crowd "BalapPenonton" under the director, placed at once; none without the list
    /// or with both switches off.
    static BalapPenonton* Pasang(BalapDirektur& d);
    static BalapPenonton* Pasang(BalapDirektur& d, std::shared_ptr<PenontonDaftar> daftar);

    /// Quick restart: everyone back at the grid, relaxed, the flag starter idle.
    void UlangCepat();
    void TahapBerubah(TahapBalap t);
    /// Hides the spectators between the camera at `C` and the looked-at point `L`.
    void SembunyikanPenghalang(const Vector3& C, const Vector3& L);
    void TampilkanSemua();
    /// Lines the finish straight; true when at least one spectator found a spot.
    bool PagarFinish();
    /// Whether any spectator is on that camera's screen.
    bool Kelihatan(const Camera* cam) const;

    /// @name Read by tests and the benchmark
    ///@{
    const std::vector<Ref<PenontonGerak>>& orang() const { return _orang; }
    JokiBendera* joki() const;
    Vector3 P, F, R;
    float gMinF() const { return _gMinF; }
    float gMaxF() const { return _gMaxF; }
    float gMinR() const { return _gMinR; }
    float gMaxR() const { return _gMaxR; }
    /// The step aside the flag starter takes at GO.
    const Vector3& geserJoki() const { return _geserJoki; }
    bool sembunyi(size_t i) const { return i < _orangSembunyi.size() && _orangSembunyi[i]; }
    /// Candidate spots as `Tempatkan` builds them (random jitter included).
    std::vector<Vector3> Kandidat(int sisi) const;
    std::vector<Vector3> KandidatBelakang() const;
    /// The spot test against the taken spots; out the ground point.
    bool Sah(const Vector3& c, const std::vector<Vector3>& diambil, Vector3& spot) const;
    /// True for a spot on the road the grid stands across (its edge with a margin).
    bool DiJalan(const Vector3& kaki) const;
    /// ", terdekat X m dari tepi jalan": the nearest spectator's distance off the road's edge.
    std::string TeksTepiJalan() const;
    ///@}

    /// Metres a spectator keeps off the road's edge.
    static constexpr float TEPI_JALAN = 0.4f;

    void awake() override;
    void onDestroy() override;

private:
    void Tempatkan();
    void HitungKotakGrid();
    bool AmbilTitik(const std::array<std::vector<Vector3>*, 3>& urutan, std::vector<Vector3>& diambil, Vector3& spot) const;
    bool CariTanah(const Vector3& c, Vector3& tanah) const;
    bool AdaPemandangan(const Vector3& kaki) const;
    bool MilikPembalap(const Collider* c) const;
    Vector3 PembalapTerdekat(const Vector3& p) const;
    PenontonGerak* Munculkan(GameObject& model, const Vector3& spot, const Vector3& target, const std::string& nama,
                             bool kentang);
    bool TaruhJoki(std::vector<Vector3>& diambil);
    bool TempatJokiTengah(float minR, float maxR, float maxF, Vector3& spot, Vector3& geser) const;
    void KumpulkanRenderer();
    void JokiAktif(bool aktif);
    Transform* Orang(size_t i) const;
    Routine AyunJoki();
    Routine PindahKeFinish();
    void KeUjungSirkuit(const Vector3& akhir, const Vector3& sebelum);

    static inline Ref<BalapPenonton> _instance;
    Ref<BalapDirektur> _d;
    std::shared_ptr<PenontonDaftar> _daftar;
    std::vector<Ref<PenontonGerak>> _orang;
    Ref<JokiBendera> _joki;
    Ref<AudioSourceComponent> _suara;
    bool _pindahFinish = false;
    std::vector<Vector3> _posAsli;
    std::vector<Quaternion> _rotAsli;
    Vector3 _P0, _F0, _R0;
    Ref<Transform> _lihat;
    std::vector<Ref<Transform>> _orangT;
    std::vector<std::vector<MeshRendererData*>> _orangR;
    std::vector<bool> _orangSembunyi;
    float _gMinF = 0, _gMaxF = 0, _gMinR = 0, _gMaxR = 0;
    Vector3 _geserJoki;
    uint64_t _dengar = 0;
};

}  // namespace zup::game
