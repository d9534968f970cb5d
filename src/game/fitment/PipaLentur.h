#pragma once
// An exhaust pipe made for another bike, fitted by the route table: turned and
// scaled as its home bike's mount relates to this one, its neck on this bike's
// exhaust port. The same plan works out the bend that would bring its silencer
// socket to this bike's silencer spot (a limited turn about the port, then a
// limited shift); the bend is carried out only with TEKUK_OTOMATIS on. Bent
// meshes are shared between pipe objects, counted by PipaLenturJejak.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/catalogue/MotorPartType.h"
#include "game/fitment/KnalpotJalur.h"
#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Mesh;
class Transform;
}  // namespace zup

namespace zup::game {

class MotorModManager;
class SelangLentur;
struct ModPartData;
struct ModSlot;

class PipaLentur {
public:
    static inline bool Aktif = true;
    static constexpr float MAKS_PUTAR = 25;
    static constexpr float MAKS_GESER_PORSI = 0.6f;
    static constexpr float GEMUK = 1.6f;
    static constexpr float MIN_LENTUR_PORSI = 0.3f;
    static inline bool SILENCER_SEPERTI_BAWAAN = false;
    static inline bool TEKUK_OTOMATIS = false;

    struct Rencana {
        std::string motor, pipaID;
        Matrix4x4 lokal = Matrix4x4::identity();
        Vector3 posLokal{};
        Quaternion rotLokal = Quaternion::identity();
        float skala = 1;
        Matrix4x4 penuh = Matrix4x4::identity();
        Quaternion putarLokal = Quaternion::identity();
        std::vector<Vector3> garis;
        std::vector<float> u;
        float uKaku = 0, uTotal = 0.00001f;
        float putarDerajat = 0, geserM = 0, melesetM = 0;
        bool perluTekuk = false;
        std::vector<int> kelas;
        const KnalpotJalur::Atur* atur = nullptr;
        bool sockAtur = false;
        Quaternion sockRotM = Quaternion::identity();
        float sockSkalaM = 1;
    };
    struct Simpanan {
        std::shared_ptr<Mesh> mesh;
        int pakai = 0;
    };

    static bool Coba(MotorModManager* mm, ModSlot* slot, const ModPartData* part, GameObject* objek);
    static bool Hitung(const std::string& motor, const std::string& id, MotorPartType slot, const std::string& pipaID,
                       Rencana& out);
    static bool Hitung(const std::string& motor, const std::string& id, MotorPartType slot, const std::string& pipaID,
                       const KnalpotJalur::Atur* atur, Rencana& out);
    static void SiapkanGaris(const KnalpotJalur::Pipa& pipa, Rencana& r);
    static float Bobot(const Rencana& r, const Vector3& p);
    static Vector3 Tekuk(const Rencana& r, const Vector3& p);
    static bool Terapkan(GameObject& part, const Rencana& r);
    static void TerapkanSelang(SelangLentur& s, const Rencana& r);
    static void AturSocket(Transform* socket, const Rencana& r);
    static std::shared_ptr<Mesh> BuatTekuk(const Mesh& sumber, const Matrix4x4& keAkar, const Rencana& r);
    static std::string Bersih(const std::string& id);
    static std::string KunciMesh(const std::string& id, int i) { return "PipaMeshBaca/" + Bersih(id) + "_" + std::to_string(i); }
    static void Tambah(const std::vector<std::string>& kunci);
    static void Lepas(const std::vector<std::string>& kunci);
    static const std::map<std::string, Simpanan>& Cache() { return _cache; }
    static void Reset();

private:
    static inline std::set<std::string> _dataNgaco;
    static inline std::map<std::string, Simpanan> _cache;
};

/// On a pipe object showing bent meshes: one use of each listed cache entry.
class PipaLenturJejak : public Behaviour {
public:
    std::vector<std::string> kunci;
    void awake() override { PipaLentur::Tambah(kunci); }
    void onDestroy() override {
        PipaLentur::Lepas(kunci);
        kunci.clear();
    }
};

/// Fills the exhaust line-up's bent-pipe seam; once at start-up.
void installPipaLentur();

}  // namespace zup::game
