#pragma once
// The garage's showroom look, built without anything placed in the scene: a
// glossy copy of the floor's material under the bike, a cool rim light from
// behind, and the scene's reflection probes rendered once each, on request,
// with bright studio panels only the probes see.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/garage/showroom/GrafikZUPConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class Material;
class ReflectionProbeComponent;
}  // namespace zup

namespace zup::game {

class GarasiShowroomZUP : public Behaviour {
public:
    static inline bool PotongProbePerSisi = true;
    static inline bool TahanProbeAwal = true;
    static inline int JumlahProbeDitahan = 0;
    static constexpr int LAYER_PANEL = 30;
    /// The graphics quality level in force (0 lowest); the graphics settings write it.
    static inline int TingkatKualitas = 2;

    static GarasiShowroomZUP* Instance() { return instance_.get(); }
    /// Registers the scene-loaded handler (once) and serves a garage scene already up.
    static void Boot();
    /// The dyno room and the photo studio keep their own probes out of the showroom's hands.
    static void AbaikanProbe(ReflectionProbeComponent* probe);
    /// Switches the scene's realtime probes that render on load to render on request.
    static int TahanProbeScene(const Scene& scene);

    std::string probeDipakai;
    std::string lantaiDipakai;
    GrafikZUPConfig cfg;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// The glossy floor under a centre; nothing when smoothness is off or no floor is found.
    void LantaiGlossy(const Vector3& c);
    /// The rim light behind a centre; nothing at 0 or less intensity.
    void RimLight(const Vector3& c);
    /// The studio panels around a centre, under a new parent object.
    GameObject* BuatPanelStudio(const Vector3& c);
    bool SudahDitangani(const ReflectionProbeComponent& p) const;

private:
    static void SaatSceneDimuat(Scene scene, LoadSceneMode mode);
    Routine Mulai();
    Routine ProbeStudio(Vector3 c);
    GameObject* Panel(Transform& induk, const char* nama, const Vector3& pos, const Vector3& euler, float w, float h);

    static inline Ref<GarasiShowroomZUP> instance_;
    bool _rtProbeAsli = true;
    bool _ubahRtProbe = false;
    std::shared_ptr<Material> _matLantaiSalinan;
    std::shared_ptr<Material> _matPanel;
    std::set<int> _probeSudah;
};

}  // namespace zup::game
