#pragma once
// The garage camera's shared switches and the free-adjustment operations that
// act on every enabled garage camera. The turntable and the garage controller
// talk to the camera only through these; with no garage camera in the scene
// every operation does nothing (and no turn is taken as an orbit).
#include <functional>
#include <vector>

namespace zup::game {

class GarageCamera {
public:
    /// Garage drags orbit the camera instead of turning the bike; bikes are shown at zero yaw.
    static inline bool PutarKameraAktif = false;
    /// Part camera points stay on the bike: the turntable never detaches "CamAngle_" objects.
    static inline bool TitikPartNempelMotor = true;

    /// One enabled garage camera's free adjustments.
    struct Bebas {
        std::function<bool(float derajat)> putarKeliling;
        std::function<void(float derajat)> naikTurun;
        std::function<void(float faktor)> zoom;
        std::function<void()> reset;
    };
    /// Registers a camera's operations; returns an id for removal.
    static int Daftar(Bebas operasi);
    static void Lepas(int id);

    /// Offers a horizontal turn to every camera; true when one took it as an orbit.
    static bool PutarKeliling(float derajat);
    static void NaikTurunBebas(float derajat);
    static void ZoomBebas(float faktor);
    static void ResetBebas();
};

}  // namespace zup::game
