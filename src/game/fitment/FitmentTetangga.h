#pragma once
// What the placement editor asks of the features that plug into it: the
// flexible hoses (filled by installSelang), the see-through body and hoses,
// and the stripped-body editor. Each unset answer is that feature's neutral one (nothing found,
// nothing hidden, the part itself).
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace zup {
class Camera;
class ColliderComponent;
}  // namespace zup

namespace zup::game {

class FitmentPart;

struct FitmentTetangga {
    /// A hose handle near a screen point, and whether the point is on its sphere.
    struct Titik {
        FitmentPart* part = nullptr;
        bool kena = false;
    };
    /// The part a hose body near the point stands for, its distance and whether the point is on it.
    struct Badan {
        FitmentPart* part = nullptr;
        float jarak = 0;
        bool tepat = false;
    };
    std::function<Titik(Camera&, Vector2)> cariTitikDiLayar;
    std::function<Badan(Camera&, Vector2)> cariBadanDiLayar;
    /// Whether the collider sits on a mesh of the hose the picked handle belongs to.
    std::function<bool(const ColliderComponent*, const FitmentPart*)> colliderSelang;
    std::function<FitmentPart*(FitmentPart*)> keUtuh;
    std::function<void(bool)> saatFitment;
    std::function<void(const std::vector<FitmentPart*>&)> sebelumSimpan;
    std::function<bool(const FitmentPart&)> lewatiPilihSemua;
    /// The selection label of a hose point or pipe root; empty for other parts.
    std::function<std::string(const FitmentPart&)> namaTampil;

    std::function<void(bool)> tembusPastikan;
    std::function<void()> tembusLepas;
    std::function<bool(const ColliderComponent*, const FitmentPart*)> tembusDiumpetin;
    std::function<void()> selangTembusLepas;
    std::function<bool(const ColliderComponent*)> selangTembusDiumpetin;

    std::function<bool()> trondolMode;
};

}  // namespace zup::game
