#pragma once
// The analog steering knob between the two steering arrows: a ring dragged
// sideways along a track, turned into an axis from -1 (left) to 1 (right).
// Pointer events reach it through knobDown/knobDrag/knobUp with the finger's
// offset from the track centre in pixels.
#include <climits>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include <cstdint>
#include <vector>
#include "platform/ui/EventHandlers.h"

namespace zup {

class RectTransform;

class SteerAnalogRDL : public Behaviour, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    /// Size and track of the knob for two arrows (centres and scaled sizes in the parent's space).
    struct Layout {
        float ring = 0;        // ring size, square
        float trackWidth = 0;  // the effective track width
        Vector2 size;          // the knob area
        Vector2 position;      // midpoint of the arrows
    };
    static Layout computeLayout(const Vector2& leftCentre, const Vector2& rightCentre, const Vector2& leftSize,
                                const Vector2& rightSize, float skalaRing, float lebarJalur);
    /// Travel from the centre to either end for a track width and ring size (at least 15).
    static float jarakGeser(float trackWidth, float ring);
    /// Pixels (RGBA, rows bottom-up) of the capsule track, 128 x 128, and of the ring for a
    /// thickness (fraction of its 256 pixels), drawn in code so the knob needs no assets.
    static std::vector<uint8_t> capsulePixels();
    static std::vector<uint8_t> ringPixels(float thickness);

    /// The arrows it sits between; with both set, it lays itself out between them each frame.
    Ref<RectTransform> steerLeft, steerRight;
    float skalaRing = 1;
    float tebalRing = 0.08f;
    Color warnaRing{1, 1, 1, 0.55f};
    Color warnaRingDitekan{1, 1, 1, 0.85f};
    Color warnaJalur{0, 0, 0, 0.3f};
    bool tampilkanJalur = true;
    float lebarJalur = 0;
    Vector2 geserPosisi;
    /// Places and sizes the knob from the arrows; nothing without both arrows.
    void UpdateLayout();

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;

    /// Responsive phone steering: a straight line from 5 % to 85 % of the travel; also makes
    /// the controller follow an analog input at 9 per second.
    static constexpr bool BELOK_HP_RESPONSIF = true;
    static constexpr float ResponsifZonaMati = 0.05f;
    static constexpr float ResponsifPenuhDi = 0.85f;
    static constexpr int kNoPointer = INT_MIN;

    float deadZone = 0.1f;
    float kurva = 1.3f;
    float waktuBalik = 0.08f;
    /// Travel of the ring from the centre to either end, pixels (at least 15 is used).
    float travel = 100;

    float Axis = 0;
    bool IsHeld = false;

    /// The axis value for a ring offset of `share` of the travel (-1..1), in the mode the
    /// switch selects (responsive) or the curved one.
    static float valueFor(float share, bool responsive, float deadZone, float kurva);

    /// A finger pressed at offset x from the centre; ignored while another finger holds the ring.
    void knobDown(int pointerId, float x);
    /// The holding finger moved to offset x.
    void knobDrag(int pointerId, float x);
    /// The holding finger was lifted.
    void knobUp(int pointerId);
    /// Lets go: axis 0, no finger.
    void Lepas();
    /// The ring's offset in pixels.
    float knobX() const { return knobX_; }

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void geser(float x);
    bool localOffset(const Vector2& screen, float& x) const;
    void buildVisuals();
    void colourRing(const Color& c);
    Ref<GameObject> ring_, jalur_;
    int pointerId_ = kNoPointer;
    float knobX_ = 0;
    float knobVel_ = 0;
};

}  // namespace zup
