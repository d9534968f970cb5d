#pragma once
// A door of the riding maps: a tap on it, or on one of the two glowing markers
// beside it, opens or closes it with a short eased motion. In a room the door's
// state is the room property "PT_" + its name (without "Pintu_"), so every
// player sees it alike, later joiners too; the last write wins. Outside a room
// the door works for the local player alone. The tap itself finds the door.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetClient.h"

namespace zup {
class Material;
}

namespace zup::game {

class ZupPintuSentuh : public Behaviour, public NetClientListener {
public:
    /// On each marker: the door it opens.
    class TitikPintu : public Behaviour {
    public:
        TitikPintu() = default;
        TitikPintu(const TitikPintu&) = default;
        Ref<ZupPintuSentuh> pintu;
    };

    ZupPintuSentuh() = default;
    ZupPintuSentuh(const ZupPintuSentuh&) = default;

    Ref<Transform> buka;
    float lama = 1.2f;
    float jarakMaks = 35;
    Color warnaTitik{1, 0.78f, 0.1f, 1};
    float ukuranTitik = 0.16f;
    float jarakTampilTitik = 30;
    float transparanTitik = 0.55f;
    float radiusKetukTitik = 0.45f;

    bool Terbuka() const { return _terbuka; }
    std::string Kunci() const;
    void Alihkan();
    void Atur(bool terbuka, bool snap);
    void TerapkanDariRoom(bool snap);
    /// The frame's tap: first touch only, short, still and not over the UI.
    static bool AmbilKetuk(Vector2& posisi);
    /// The door a tap at that screen point hits (nearest along the ray), or none.
    static ZupPintuSentuh* PintuDiKetuk(Vector2 posisi, float jarak);
    void BuatTitik();
    static std::shared_ptr<Material> BuatMatTransparan(Color warna, float transparan);
    static Vector3 DibagiSkala(const Transform* induk, Vector3 v);
    const std::vector<Ref<Transform>>& titik() const { return _titik; }
    bool bergerak() const { return _gerakJalan; }
    /// Clears the shared tap state and material (tests).
    static void reset();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onJoinedRoom() override;
    void onRoomPropertiesUpdate(const NetTable& changed) override;

private:
    Routine gerak(Vector3 posTuju, Quaternion rotTuju);
    bool _terbuka = false;
    Vector3 _posTutup;
    Quaternion _rotTutup;
    RoutineHandle _gerak{};
    bool _gerakJalan = false;
    std::vector<Ref<Transform>> _titik;
    bool _didengar = false;

    static inline int _frameCek = -1;
    static inline Vector2 _awalSentuh;
    static inline float _waktuSentuh = 0;
    static inline std::shared_ptr<Material> _matTitik;
};

}  // namespace zup::game
