/*
 * Plays frame-by-frame light patterns over a row of segments, each a light, a glowing mesh or
 * both. Waking finds the segments, parses the text patterns and restores the saved choice;
 * enabling then starts a single routine that steps through the frames. On each step the routine
 * maps segments to pattern columns and picks their colours, and the scene is written only where
 * state or colour changed. The record of what was last written is shared with switching off, so
 * segment changes have to go through TerapkanSegmen to keep it true. Changing the pattern saves it
 * and restarts a running strip at frame 0.
 */
#include "game/lights/KolongAnimator.h"

#include <algorithm>
#include <cmath>

#include "game/lights/MotorLightManager.h"
#include "game/shell/ZupSimpanPrefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

constexpr Color kGelap{0, 0, 0, 1};
const std::string kBaseColor = "_BaseColor";

// Looks at direct children only and returns the first match, or null; deeper objects of the same
// name are not found.
Transform* anakLangsung(Transform& t, const std::string& nama) {
    for (size_t i = 0; i < t.childCount(); ++i)
        if (t.getChild(i)->gameObject().name() == nama) return t.getChild(i);
    return nullptr;
}

std::string_view rapikan(std::string_view s) {
    const auto kosong = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && kosong(s.front())) s.remove_prefix(1);
    while (!s.empty() && kosong(s.back())) s.remove_suffix(1);
    return s;
}

// Wraps a growing hue into 0..1: 2.3 gives 0.3 and -0.25 gives 0.75.
float pecahan(float x) { return std::clamp(x - std::floor(x), 0.0f, 1.0f); }

}  // namespace

// The position in this list is what gets saved, and it must match patternData and the cases in
// WarnaRgb. Reordering would make a saved choice play another pattern.
const std::array<const char*, KolongAnimator::JUMLAH_POLA>& KolongAnimator::patternNames() {
    static const std::array<const char*, JUMLAH_POLA> n = {
        "1. Chase Forward", "2. Chase Backward", "3. Meteor Forward", "4. Meteor Backward", "5. Converge Center",
        "6. Diverge Center", "7. Fill Forward",  "8. Unfill Backward", "9. Alternating",    "10. Wave Bounce",
        "11. Police Strobe", "12. Knight Rider", "13. Heartbeat",      "14. Chaser 2-Step", "15. Flash All",
        "16. RGB Rainbow",  "17. RGB Chase",     "18. RGB Breathe",    "19. RGB Police",    "20. RGB Meteor"};
    return n;
}

// Each text row is one frame and each character one column, with '1' for lit. Literals split over
// two source lines are joined with nothing between them, so the first half has to end in a newline
// or two frames would merge.
const std::array<const char*, KolongAnimator::JUMLAH_POLA>& KolongAnimator::patternData() {
    static const std::array<const char*, JUMLAH_POLA> d = {
        "100000000\n010000000\n001000000\n000100000\n000010000\n000001000\n000000100\n000000010\n000000001",
        "000000001\n000000010\n000000100\n000001000\n000010000\n000100000\n001000000\n010000000\n100000000",
        "100000000\n110000000\n111000000\n011100000\n001110000\n000111000\n000011100\n000001110\n000000111\n"
        "000000011\n000000001\n000000000",
        "000000001\n000000011\n000000111\n000001110\n000011100\n000111000\n001110000\n011100000\n111000000\n"
        "110000000\n100000000\n000000000",
        "100000001\n010000010\n001000100\n000101000\n000010000\n000000000",
        "000010000\n000101000\n001000100\n010000010\n100000001\n000000000",
        "100000000\n110000000\n111000000\n111100000\n111110000\n111111000\n111111100\n111111110\n111111111\n"
        "000000000",
        "111111111\n111111110\n111111100\n111111000\n111110000\n111100000\n111000000\n110000000\n100000000\n"
        "000000000",
        "101010101\n010101010",
        "100000000\n010000000\n001000000\n000100000\n000010000\n000001000\n000000100\n000000010\n000000001\n"
        "000000010\n000000100\n000001000\n000010000\n000100000\n001000000\n010000000",
        "111100000\n000000000\n111100000\n000000000\n111100000\n000000000\n000001111\n000000000\n000001111\n"
        "000000000\n000001111\n000000000",
        "110000000\n011000000\n001100000\n000110000\n000011000\n000001100\n000000110\n000000011\n000000110\n"
        "000001100\n000011000\n000110000\n001100000\n011000000",
        "111111111\n000000000\n111111111\n000000000\n000000000\n000000000",
        "110011000\n011001100\n001100110\n000110011\n100011001\n110001100",
        "111111111\n000000000",
        "111111111",
        "100000000\n010000000\n001000000\n000100000\n000010000\n000001000\n000000100\n000000010\n000000001",
        "111111111",
        "111100000\n000000000\n111100000\n000000000\n000001111\n000000000\n000001111\n000000000",
        "100000000\n110000000\n111000000\n011100000\n001110000\n000111000\n000011100\n000001110\n000000111\n"
        "000000011\n000000001\n000000000"};
    return d;
}

void KolongAnimator::awake() {
    propBlock_.clear();
    CariSegmen();
    Urai();
    currentPattern = PreferenceStore::shared().getInt(KUNCI_POLA, 0);
    // A saved index outside 0..19 falls back to the first pattern, because the name lookup below
    // does no range check.
    if (currentPattern < 0 || currentPattern >= JUMLAH_POLA) currentPattern = 0;
    currentPatternName = patternNames()[currentPattern];
    kolongColor = LoadColor(KUNCI_WARNA, kolongColor);
}

// Fills only the slots that are still empty, so references set beforehand are kept. Kolong_S1 goes
// to slot 0 and Kolong_S9 to slot 8; a missing segment leaves its slot empty and the later ones
// keep their places.
void KolongAnimator::CariSegmen() {
    Transform* wadah = anakLangsung(transform(), "LIGHTS");
    if (!wadah) wadah = &transform();
    for (int n = 1; n <= 9; ++n) {
        Transform* s = anakLangsung(*wadah, "Kolong_S" + std::to_string(n));
        if (!s) continue;
        const size_t i = static_cast<size_t>(n - 1);
        if (i < segments.size() && !segments[i]) segments[i] = s->gameObject().getComponent<Light>();
        if (i < segmentMeshes.size() && !segmentMeshes[i]) {
            Transform* glow = anakLangsung(*s, "Glow");
            // The mesh comes from the "Glow" child when there is one, otherwise from the segment
            // object itself.
            segmentMeshes[i] = (glow ? glow : s)->gameObject().getComponent<MeshRenderer>();
        }
    }
}

void KolongAnimator::Urai() {
    parsedPatterns_.assign(JUMLAH_POLA, {});
    for (int p = 0; p < JUMLAH_POLA; ++p) {
        std::string_view teks = rapikan(patternData()[p]);
        while (true) {
            const size_t akhir = teks.find('\n');
            const std::string_view baris = rapikan(teks.substr(0, akhir));
            // Columns start dark, so a row shorter than nine characters is padded with unlit
            // columns and a longer one is cut.
            std::array<bool, PATTERN_COLS> kolom{};
            for (size_t c = 0; c < PATTERN_COLS && c < baris.size(); ++c) kolom[c] = baris[c] == '1';
            parsedPatterns_[p].push_back(kolom);
            if (akhir == std::string_view::npos) break;
            teks.remove_prefix(akhir + 1);
        }
    }
}

int KolongAnimator::JumlahFrame(int pola) const {
    if (pola < 0 || pola >= static_cast<int>(parsedPatterns_.size())) return 0;
    return static_cast<int>(parsedPatterns_[pola].size());
}

bool KolongAnimator::Nyala(int pola, int frame, int kolom) const {
    // Any index out of range reads as unlit, so callers need no checks of their own.
    if (frame < 0 || frame >= JumlahFrame(pola) || kolom < 0 || kolom >= PATTERN_COLS) return false;
    return parsedPatterns_[pola][frame][kolom];
}

std::string KolongAnimator::GetPatternName(int index) const {
    return index >= 0 && index < JUMLAH_POLA ? patternNames()[index] : "";
}

int KolongAnimator::SegmentCount() const {
    return static_cast<int>(std::max(segments.size(), segmentMeshes.size()));
}

int KolongAnimator::SegmenDitemukan() const {
    int n = 0;
    for (int i = 0; i < SegmentCount(); ++i) {
        const size_t s = static_cast<size_t>(i);
        if ((s < segments.size() && segments[s]) || (s < segmentMeshes.size() && segmentMeshes[s])) ++n;
    }
    return n;
}

// Up to nine segments map one to one. Longer strips are stretched over the nine columns: with 12
// segments, indices 0 and 1 both show column 0, and index 11 shows 99 / 12 = 8.
int KolongAnimator::ColumnOf(int index, int count) {
    if (count < 10) return index;
    return std::min(index * PATTERN_COLS / count, PATTERN_COLS - 1);
}

void KolongAnimator::onEnable() { StartAnimating(); }

void KolongAnimator::onDisable() {
    // The routine is stopped before the segments go dark, so that no later step can light them
    // again.
    StopAnimating();
    AllOff();
}

void KolongAnimator::StartAnimating() {
    // Stopping first guarantees a single routine, even when called twice. On an inactive object
    // the strip stays stopped until onEnable calls this again.
    StopAnimating();
    if (!gameObject().activeInHierarchy()) return;
    isAnimating = true;
    frame_ = 0;
    routine_ = startRoutine(Jalan());
}

// Leaves the segments as they were last shown; darkening them is left to AllOff.
void KolongAnimator::StopAnimating() {
    isAnimating = false;
    if (routine_) stopRoutine(routine_);
    routine_ = {};
}

void KolongAnimator::AllOff() {
    // Runs over the remembered segments, so it does nothing before the routine has made its first
    // pass.
    for (int i = 0; i < static_cast<int>(prevSegmentOn_.size()); ++i) TerapkanSegmen(i, false, kGelap);
}

void KolongAnimator::SyncColor() {
    const MotorLightManager* m = getComponentInParent<MotorLightManager>(true);
    if (!m) return;
    kolongColor = m->kolongColor;
    kolongIntensity = m->kolongIntensity;
    kolongRange = m->kolongRange;
}

Routine KolongAnimator::Jalan() {
    while (isAnimating) {
        // Repeated on every step so that a colour changed on the manager shows while the strip
        // runs. The RGB patterns choose their own colours and skip it.
        if (syncWithManager && currentPattern < RGB_START_INDEX) SyncColor();
        rgbTimer += Time::deltaTime() * rgbSpeed;
        currentPattern = std::clamp(currentPattern, 0, JUMLAH_POLA - 1);
        // At least 1, since the count is used as a divisor below even if no frames were parsed.
        const int frames = std::max(JumlahFrame(currentPattern), 1);
        // currentPattern is public and may change between steps; a frame index from a longer
        // pattern is wrapped into the new one.
        frame_ %= frames;
        const int count = SegmentCount();
        // TerapkanSegmen ignores indices beyond this memory, so it has to match the segment count
        // before the loop. This also covers the first pass, when it is empty.
        if (static_cast<int>(prevSegmentOn_.size()) != count) {
            prevSegmentOn_.assign(static_cast<size_t>(count), false);
            prevSegmentColor_.assign(static_cast<size_t>(count), Color::clear());
        }
        for (int i = 0; i < count; ++i) {
            const int kolom = ColumnOf(i, count);
            const bool lit = Nyala(currentPattern, frame_, kolom);
            if (currentPattern < RGB_START_INDEX)
                TerapkanSegmen(i, lit, kolongColor);
            else
                TerapkanSegmen(i, lit, lit ? WarnaRgb(i, count, kolom) : kGelap);
        }
        // Every step waits at least one frame, so a step time of 0 cannot spin within a frame.
        float elapsed = 0;
        // Waits whole frames: with a stepDelay of 0.08 and frames of 0.03 s, the step ends after
        // three frames, at 0.09.
        do {
            const float dt = Time::deltaTime();
            elapsed += dt;
            rgbTimer += dt * rgbSpeed;
            co_await nextFrame();
        } while (elapsed < stepDelay);
        frame_ = (frame_ + 1) % frames;
    }
}

// Picks the colour of a lit segment in the RGB patterns. p spreads the hue along the strip:
// segment 3 of 9 with rgbTimer at 1 gets hue 0.33 + 0.3 = 0.63 in case 15. Cases 16 and 17 leave p
// out, so all lit segments share one hue.
Color KolongAnimator::WarnaRgb(int i, int count, int kolom) const {
    const float p = static_cast<float>(i) / static_cast<float>(std::max(count, 1));
    switch (currentPattern) {
        case 15: return Color::hsvToRgb(pecahan(p + 0.3f * rgbTimer), rgbSaturation, rgbBrightness, true);
        case 16: return Color::hsvToRgb(pecahan(0.5f * rgbTimer), rgbSaturation, rgbBrightness, true);
        case 17:
            return Color::hsvToRgb(pecahan(0.15f * rgbTimer), rgbSaturation,
                                   rgbBrightness * (std::sin(2 * rgbTimer) + 1) * 0.5f, true);
        // Matches the frames of this pattern, which light columns 0 to 3 or 5 to 8: the first
        // group is red, the second blue.
        case 18: return kolom <= 3 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        default: return Color::hsvToRgb(pecahan(p + 0.4f * rgbTimer), rgbSaturation, rgbBrightness, true);
    }
}

void KolongAnimator::TerapkanSegmen(int i, bool lit, const Color& c) {
    if (i < 0 || i >= static_cast<int>(prevSegmentOn_.size())) return;
    const size_t s = static_cast<size_t>(i);
    const Color d = c - prevSegmentColor_[s];
    // Compares squared colour distance, so tiny float differences count as equal. Intensity and
    // range are not compared; they are picked up at the segment's next write.
    if (prevSegmentOn_[s] == lit && d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) return;
    prevSegmentOn_[s] = lit;
    prevSegmentColor_[s] = c;
    ++tulis_;
    if (Light* l = s < segments.size() ? segments[s].get() : nullptr) {
        if (l->enabled() != lit) l->setEnabled(lit);
        if (lit) {
            l->color = c;
            l->intensity = kolongIntensity;
            l->range = kolongRange;
        }
    }
    if (MeshRenderer* m = s < segmentMeshes.size() ? segmentMeshes[s].get() : nullptr) {
        // Intensity is multiplied into the mesh colour: 0, 0.5, 1 at intensity 5 becomes 0, 2.5,
        // 5.
        const Color e = lit ? c * kolongIntensity : kGelap;
        // One block serves all meshes, so it is loaded from this mesh before the two colours are
        // replaced.
        m->getPropertyBlock(propBlock_);
        propBlock_.setColor(MotorLightManager::EmissionColor, e);
        propBlock_.setColor(kBaseColor, e);
        m->setPropertyBlock(propBlock_);
    }
}

// Expects currentPattern to be within 0..19 already, as both callers ensure. A stopped strip stays
// stopped and only has its choice saved.
void KolongAnimator::GantiPola() {
    currentPatternName = patternNames()[currentPattern];
    PreferenceStore::shared().setInt(KUNCI_POLA, currentPattern);
    ZupSimpanPrefs::Minta();
    if (isAnimating) StartAnimating();
}

void KolongAnimator::NextPattern() {
    // Clamps first, as the field may have been set from outside, then wraps from 19 back to 0.
    currentPattern = (std::clamp(currentPattern, 0, JUMLAH_POLA - 1) + 1) % JUMLAH_POLA;
    GantiPola();
}

void KolongAnimator::PrevPattern() {
    const int c = std::clamp(currentPattern, 0, JUMLAH_POLA - 1);
    currentPattern = c == 0 ? JUMLAH_POLA - 1 : c - 1;
    GantiPola();
}

Color KolongAnimator::LoadColor(const std::string& key, const Color& fallback) {
    return MotorLightManager::LoadColor(key, fallback);
}

}  // namespace zup::game
