#pragma once
// Keeps the bracket's and the gear lever's mount points on the underbone
// that carries them, after every frame's updates: the gear lever's mount
// takes the pose of a "Socket_Persneling" inside the fitted underbone when
// it has one; otherwise, and always for the bracket, a mount repeats the
// movement the underbone's settings gave the underbone (its pose against its
// UnderBoneDasar). Without an underbone the mounts rest where they started.
// A resting bike writes no transform.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class MotorModManager;

class UnderBoneSocket : public Behaviour {
public:
    static inline bool Aktif = true;
    static constexpr const char* SOCKET_PERSNELING = "Socket_Persneling";

    /// One bound mount: its slot (by index in the bike's slot list), the socket name to look for
    /// and the mount's resting local pose taken when bound.
    struct Ikat {
        size_t slot = 0;
        std::string namaSocket;
        Vector3 asalPos{};
        Quaternion asalRot = Quaternion::identity();
        Vector3 asalSkala{1, 1, 1};
        Ref<Transform> socket;
    };

    /// Gives a bike with a bracket or gear-lever mount its follower, looks the sockets up again
    /// and follows at once; nothing for a bike without either.
    static void Segarkan(MotorModManager* mm);

    void lateUpdate() override;

    /// @name State (read by tests)
    ///@{
    bool Siap() const { return static_cast<bool>(_mm); }
    const std::optional<Ikat>& Breket() const { return _breket; }
    const std::optional<Ikat>& Persneling() const { return _persneling; }
    ///@}

private:
    void Siapkan();
    void CariSocket();
    void Ikuti();
    void Terapkan(const std::optional<Ikat>& ikat, bool modeSocket, Transform* ub, Transform* mountUB);
    GameObject* objekUB() const;

    Ref<MotorModManager> _mm;
    std::optional<size_t> _slotUB;
    Ref<GameObject> _ubTerakhir;
    std::optional<Ikat> _breket;
    std::optional<Ikat> _persneling;
};

}  // namespace zup::game
