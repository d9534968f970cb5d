#pragma once
// The graphics tunables of the riding scenes' look and the garage's showroom:
// loaded once from the built-in resource "GrafikZUP" (a JSON object of these
// fields; materials and textures by resource path), else the defaults below.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace zup {
class Material;
class Texture2D;
}  // namespace zup

namespace zup::game {

struct GrafikZUPConfig {
    std::vector<std::string> sceneGameplay{"SCENEGAMEPLAY",      "SceneGameplayBandung", "SceneGameplaySirkuit",
                                           "InGameMabar",        "InGameMabarBandung",   "InGameMabarSirkuit"};
    bool pakaiCahayaBaru = true;
    float batasRangeLampuRaksasa = 60;
    float rangeLampuRaksasaBaru = 25;
    bool ambientGradien = true;
    float kaliCakrawala = 0.8f;
    float kaliTanah = 0.45f;
    bool aturSudutMatahari = true;
    Vector3 rotasiMatahariSiang{52, 130.77f, 0};
    Vector3 rotasiMatahariSore{20, 130.77f, 0};
    float intensitasMalam = 2.5f;
    bool pakaiKabut = true;
    std::vector<float> jarakPandang{220, 220, 280, 360, 380, 400};
    float kabutDiUjung = 0.98f;
    std::vector<float> kaliKekentalan{1, 1, 1, 0.95f, 0.9f, 0.9f};
    Color warnaKabutSiang{0.74f, 0.82f, 0.91f, 1};
    Color warnaKabutSore{0.85f, 0.66f, 0.5f, 1};
    Color warnaKabutMalam{0.07f, 0.08f, 0.14f, 1};
    float kaliKekentalanHujan = 1.6f;
    Color warnaKabutHujan{0.55f, 0.58f, 0.62f, 1};
    std::vector<std::string> kameraDikecualikan{"Cinematic", "FreeCam", "Minimap", "Foto"};
    bool pakaiBayanganPalsu = true;
    std::shared_ptr<Material> materialBayangan;
    float jarakMatiBayangan = 60;
    bool pakaiLUT = true;
    int tierMinimumLUT = 3;
    float intensitasLUT = 0.6f;
    std::shared_ptr<Texture2D> lutSiang, lutSore, lutMalam;
    bool pakaiGarasiShowroom = true;
    std::string sceneGarasi = "SCENEBARU";
    int resolusiProbeGarasi = 256;
    float terangPanelStudio = 1.6f;
    float smoothnessLantaiGarasi = 0.65f;
    int tierMinimumRim = 1;
    float terangRimLight = 3;

    /// The list's entry at the level clamped to its range; the fallback for an empty list.
    static float PerTier(const std::vector<float>& daftar, int tier, float cadangan);
    /// The cached configuration (read on the first call).
    static const GrafikZUPConfig& Muat();
    /// Fields found in the text override the defaults; a malformed text gives the defaults.
    static GrafikZUPConfig DariJson(const std::string& json);
    /// Forgets the cached configuration (tests).
    static void Lupakan();
};

}  // namespace zup::game
