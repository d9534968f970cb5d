#pragma once
// Handlebar grip offsets. SteeringData is the saved record of one bike
// ("steering_" + bike id + ".json" in the data folder); SteeringLoader, on
// every bike, applies the saved (or a received) offset to "Front_Steering"
// and every frame turns the grips' displacement into extra offsets of the
// rider's hand, back and hip anchors; SteeringManager is the garage editor.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace zup {
class Button;
class Slider;
}

namespace zup::game {

struct SteeringData {
    float offsetY = 0;
    float offsetZ = 0;
    /// {"offsetY":..,"offsetZ":..}, compact, in that order; the floats read back exactly.
    std::string ToJson() const;
    /// Missing members read as 0; none for text that is not a JSON object.
    static std::optional<SteeringData> FromJson(std::string_view text, std::string* error = nullptr);
    /// The file name of a bike's offsets.
    static std::string NamaFile(std::string_view motorId) { return "steering_" + std::string(motorId) + ".json"; }
    /// Reads a bike's file from the data folder; none when absent or unreadable.
    static std::optional<SteeringData> Baca(std::string_view motorId, std::string* error = nullptr);
    /// Writes it (a killed write keeps the old file); false on failure.
    static bool Tulis(std::string_view motorId, const SteeringData& data);
};

class SteeringLoader : public Behaviour {
public:
    static constexpr float GRIP_MAX_DIST = 0.4f;
    /// Offsets from files and peers stay within the editor's range.
    static inline float minY = -0.1f, maxY = 0.1f, minZ = -0.1f, maxZ = 0.1f;

    std::string motorID;
    std::string targetSteering = "Front_Steering";
    float spineBendFollow = 0.4f, spineForwardBend = 0.5f, hipBendFollow = 0.12f;
    Vector3 pinggulRangka, punggungRangka;
    /// Driver shift in the bike's axes (the pillion seat writes it).
    Vector3 geserSupir;

    /// Moves the assembly to rest + (0, y, z); false without one. Non-finite values are refused
    /// (false), others clamped to the editor's range.
    bool ApplyOffset(float offY, float offZ);
    /// Another player's offset: applied now, or retried every 0.3 s for up to 5.1 s.
    void ApplyFromNetwork(float offY, float offZ);
    void SetelPoseRangka(const Vector3& pinggul, const Vector3& punggung);
    void PakaiGripRangka(Transform* kiri, Transform* kanan, const Vector3& gripAsliKiri, const Vector3& gripAsliKanan,
                         const Vector3& pinggulLokal);
    void LepasGripRangka();
    void PratinjauSupirLangsung(bool nyala);

    bool AdaNetTertunda() const { return _hasNet; }
    Transform* GripKiri() const { return _leftGrip.get(); }
    Transform* GripKanan() const { return _rightGrip.get(); }
    /// Runs one frame's work now (tests).
    void Langkah() { perFrame(); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void resolve();
    void capture();
    Transform* nearestGrip(const Transform& hand) const;
    void setExtra(Transform* anchor, const Vector3& worldOffset);
    void pushDriverOnly(const Vector3& w);
    void perFrame();
    Routine RetryNet();

    Ref<Transform> _leftHand, _rightHand, _spineIdle, _spineNormal, _spineHigh, _hipIdle, _hipNormal, _hipHigh;
    Ref<Transform> _leftGrip, _rightGrip;
    Vector3 _leftGripPris, _rightGripPris;
    bool _leftGripHas = false, _rightGripHas = false;
    Ref<Transform> _front, _fsp;
    Vector3 _frontPris;
    bool _frontHas = false;
    bool _hasNet = false;
    float _netY = 0, _netZ = 0;
    bool _rangkaAktif = false, _supirTerdorong = false;
    RoutineHandle _retry;
    std::vector<Ref<Transform>> _dasarPratinjau;
    std::vector<Vector3> _tgtPratinjau;
    Ref<Transform> _gLamaKi, _gLamaKa;
    Vector3 _pLamaKi, _pLamaKa;
    bool _hLamaKi = false, _hLamaKa = false;
    Vector3 _dicatat;
};

class SteeringManager : public Behaviour {
public:
    static inline Ref<SteeringManager> Instance;
    Ref<GameObject> steeringPanel;
    std::vector<Ref<GameObject>> panelsToHide;
    Ref<GameObject> backButton;
    Ref<Slider> sliderY, sliderZ;
    float minY = -0.1f, maxY = 0.1f, minZ = -0.1f, maxZ = 0.1f;

    void OpenSteeringMode();
    void OnSlide(float value);
    void OnResetClicked();
    void CloseSteeringMode();
    void SaveSettings();
    bool IsOpen() const;
    /// A code-built panel (two sliders, reset and back) when the scene has none.
    void BangunPanel();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Ref<Transform> _targetSteering;
    Vector3 _defSteeringPos;
    std::string _motorId;
};

}  // namespace zup::game
