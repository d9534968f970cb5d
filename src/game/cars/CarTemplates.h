#pragma once
// Car templates "CarPrefabs/" + id, built from the text resources of that folder:
//
//   { "carName": "Pickup Zup", "carPrice": 0, "gachaOnly": false,
//     "body": {"mass": 1300, "kinematic": true, "box": {"size": [...], "center": [...]}},
//     "nodes": [ ...object tree as TemplateNodes reads it... ],
//     "components": [ ...the root's own, as a node's "components" (CarTemplateKinds)... ],
//     "camera": "KameraRig", "canvas": "KanvasMobil", "exitPoint": "TitikKeluar", "posisimotor": "posisimotor",
//     "slots": [ { "slotName": "Atap", "partType": "Roofm", "mountPoints": ["MountAtap_Kiri", ...],
//                  "cameraAngle": "SudutAtap", "defaultPartID": "" } ] }
//
// Names in "camera", "exitPoint", "mountPoints" and so on are node names found anywhere below the root.
// A node's "catMobil": "Body" (or {"area": "Body", "materialIndex": 0}) marks it as a paint area.
#include <string>

namespace zup {
class GameObject;
}

namespace zup::game {

struct CarTemplates {
    static constexpr const char* FOLDER = "CarPrefabs";
    /// Builds a car from its text into root; false with the fault in error.
    static bool Bangun(GameObject& root, const std::string& id, const std::string& text, std::string& error);
    /// Registers every car of the folder; the count registered.
    static int DaftarkanSemua();
    /// The node key "catMobil" and the car's component kinds (once).
    static void PasangKunci();
};

}  // namespace zup::game
