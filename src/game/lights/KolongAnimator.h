#pragma once
// The underglow LED strip: up to nine segments ("Kolong_S1".."Kolong_S9")
// run through one of twenty named patterns, fifteen in the strip colour and
// five in moving hues. The pattern is kept on the phone; the strip has no
// network path, so every bike on this phone shows this phone's pattern.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace zup {
class Light;
class MeshRenderer;
}  // namespace zup

namespace zup::game {

class KolongAnimator final : public Behaviour {
public:
    static constexpr int PATTERN_COLS = 9;
    static constexpr int RGB_START_INDEX = 15;
    static constexpr int JUMLAH_POLA = 20;
    static constexpr const char* KUNCI_POLA = "KOLONG_Pattern";
    static constexpr const char* KUNCI_WARNA = "LIGHT_KolongAnimColor";

    std::vector<Ref<Light>> segments = std::vector<Ref<Light>>(9);
    std::vector<Ref<MeshRenderer>> segmentMeshes = std::vector<Ref<MeshRenderer>>(9);
    float stepDelay = 0.08f;
    Color kolongColor{0, 0.5f, 1, 1};
    float kolongIntensity = 5;
    float kolongRange = 3;
    float rgbSpeed = 1;
    float rgbSaturation = 1, rgbBrightness = 1;
    bool syncWithManager = false;
    int currentPattern = 0;
    std::string currentPatternName = "1. Chase Forward";
    bool isAnimating = false;
    float rgbTimer = 0;

    /// The twenty names and frame texts, in pattern order.
    static const std::array<const char*, JUMLAH_POLA>& patternNames();
    static const std::array<const char*, JUMLAH_POLA>& patternData();

    /// @name Patterns (each change is saved at once and restarts the strip)
    ///@{
    void NextPattern();
    void PrevPattern();
    int GetPatternCount() const { return JUMLAH_POLA; }
    /// The name, or the empty text outside 0..19.
    std::string GetPatternName(int index) const;
    const std::string& GetCurrentPatternName() const { return currentPatternName; }
    bool IsRGBMode() const { return currentPattern > 14; }
    ///@}

    /// The larger of the light and mesh slot counts.
    int SegmentCount() const;
    /// The frame column segment `index` of `count` shows.
    static int ColumnOf(int index, int count);
    /// Segments found (a light or a mesh), for the log.
    int SegmenDitemukan() const;
    /// Frames of a pattern as parsed (tests).
    int JumlahFrame(int pola) const;
    bool Nyala(int pola, int frame, int kolom) const;
    /// Frame index the routine shows now.
    int FrameSekarang() const { return frame_; }

    void StartAnimating();
    void StopAnimating();
    /// Every segment dark.
    void AllOff();
    /// Takes the underglow colour, intensity and range of the bike's lamp manager.
    void SyncColor();
    static Color LoadColor(const std::string& key, const Color& fallback);

    /// How many times a segment's light or mesh was written (tests, the benchmark).
    uint64_t JumlahTulis() const { return tulis_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void CariSegmen();
    void Urai();
    Routine Jalan();
    void TerapkanSegmen(int i, bool lit, const Color& c);
    Color WarnaRgb(int i, int count, int kolom) const;
    void GantiPola();

    MaterialPropertyBlock propBlock_;
    std::vector<std::vector<std::array<bool, PATTERN_COLS>>> parsedPatterns_;
    std::vector<bool> prevSegmentOn_;
    std::vector<Color> prevSegmentColor_;
    RoutineHandle routine_;
    int frame_ = 0;
    uint64_t tulis_ = 0;
};

}  // namespace zup::game
