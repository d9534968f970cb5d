#pragma once
// Bike templates described as data under "MotorPrefabs/": the node tree the
// riding code and the part features look up by name, the part slots with
// their default parts, and the riding controller's settings. Every bike with a
// controller also gets the player's input provider and the tyre effects.
//
//   { "motorIDString": "BEAT", "motorName": "...", "motorPrice": 0, "rodaRapi": false,
//     "body": { "mass": 110 },
//     "controller": { "manualTransmission": false, "maxSpeed": 80, ...,
//                     "skidmarks": "Ride/Skidmarks", "tireSmoke": "Ride/TireSmoke", "gearShiftSound": true },
//     "nodes": [ node tree, see TemplateNodes ],
//     "slots": [ { "slotName": "Knalpot", "partType": "Silencer", "mountPoint": "Mount_Silencer",
//                  "cameraAngle": "Cam_Silencer", "defaultPartID": "SIL_STD",
//                  "mirrorKiriKanan": false, "sumbuMirror": "X", "bidangMirror": "", "offsetTengah": 0 } ] }
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class JsonValue;
}

namespace zup::game {

class BikeTemplates {
public:
    static constexpr std::string_view FOLDER = "MotorPrefabs";
    static constexpr std::string_view KUNCI_TERPILIH = "SELECTED_MOTOR_ID";

    /// Registers a template "MotorPrefabs/<name>" for every bike file in the folder; returns how many.
    static int DaftarkanSemua();
    /// Registers one template from its text under path; false (logged) when malformed.
    static bool Daftarkan(const std::string& path, const std::string& text);
    /// Builds a bike template's root from its text; false with the problem in error.
    static bool Bangun(GameObject& root, const std::string& text, std::string& error);

    /// Reads a further top-level section of a bike file onto the built root;
    /// false with the problem in error refuses the file.
    using PembacaBagian = std::function<bool(GameObject& root, const JsonValue& bagian, std::string& error)>;
    /// Later subsystems add the sections they own ("engineAudio"); read after the
    /// controller, in the order added, only when the file has the key.
    static void TambahBagian(std::string kunci, PembacaBagian pembaca);

    /// The bike id the player chose; the first listed bike when none (or an unlisted one) is saved.
    static std::string IdTerpilih();
    /// Steps later features run on every built template root (their components at the root).
    static std::vector<std::function<void(GameObject&)>>& SetelahBangun();
    /// A live copy of the bike's template at the pose; none (logged) for an unlisted bike or missing template.
    static GameObject* Spawn(std::string_view motorId, const Vector3& posisi, const Quaternion& rotasi);
};

}  // namespace zup::game
