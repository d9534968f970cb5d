// The per-model dashes: 26 instrument clusters drawn in unit space, each in the
// order its elements lie on one another. Elements made while the rpm mark is
// set form the rpm group the rpm-only view keeps.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "game/lights/SpeedoBantu.h"
#include "game/lights/SpeedoLCDBar.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

namespace {

using S = SpeedoLCDBar;
using speedo::kRad;

// The shared light ink for lettering and scales. Some designs also use it as a dial face or plate,
// such as RxKing and NinjaRROld, so a new value recolours those surfaces too.
constexpr const char* TINTA = "#f4f6f8";

// A speed dial with a column of gear lamps beside it. It never sets the rpm mark, so it adds
// nothing to the rpm group.
void AbsoluteRevo(S& s) {
    s.KU(.2f, .52f, .25f, .36f, "#3a3e44");
    // label, u and v are read by the same index, so an entry must be added or moved in all three.
    // v grows downward: "4" at .264 sits at the top of the column and "N" at .743 at the bottom.
    // Index 4 is the neutral lamp and gets the green colour.
    const char* label[5] = {"4", "3", "2", "1", "N"};
    const float u[5] = {.293f, .248f, .223f, .227f, .257f}, v[5] = {.264f, .369f, .497f, .626f, .743f};
    for (int i = 0; i < 5; ++i) {
        s.BU(u[i], v[i], .062f, "#202327");
        s.LG(u[i], v[i], .045f, label[i], i == 4 ? "#3ee070" : TINTA);
    }
    s.LU(.144f, .497f, .035f, "HI", "#2b8bff", "hi");
    s.LU(.104f, .379f, .06f, "<", "#ffe02a", "kiri");
    s.LU(.79f, .379f, .06f, ">", "#ffe02a", "kanan");
    // The pale disc goes down first and the slightly smaller dark one covers its middle, which
    // leaves a rim. Swapping the two calls would hide the dark face.
    s.BU(.527f, .566f, .44f, "#c9cfd6");
    s.BU(.527f, .566f, .4f, "#101215");
    // DU returns the dial that Pita and JarumD then work on. The 160 here is repeated in the
    // JarumD call below; change both together, or the needle and the printed scale disagree.
    auto d = s.DU("#e8ecef", "#e8ecef", true, .527f, .566f, .185f, 209, 241, 160, 20, 120, .035f, .74f, .12f);
    s.Pita(d, .56f, .62f, {"#3ee070", "#c8e02a", "#ffd21f", "#ff8a1a", "#2bd6ff", "#2b8bff", "#ff3b30"});
    s.D7(.527f, .47f, .15f, .035f, 6, "#5fb4ff", true);
    s.TU(.527f, .66f, .025f, "km/h", "#9aa4ae");
    // Made after the digits and the unit text so that the needle passes over them.
    s.JarumD(d, 160, S::C("#ff5a1f"), false, .95f);
    s.BensinU(.527f, .735f, .11f, .02f, 5, "#3ee070", false, "#ff3b30");
    s.TU(.465f, .77f, .025f, "E", "#ff3b30");
    s.TU(.59f, .77f, .025f, "F", TINTA);
}

// Two bands share this dial: the outer one from .8 to .98 and a red one from .7 to .76. They do
// not overlap, so their order does not matter, but both must come before the needle.
void Astrea(S& s) {
    auto d = s.DU(TINTA, TINTA, true, .446f, .86f, .27f, 182, 178, 120, 20, 100, .05f, 1.17f, .16f);
    s.Pita(d, .8f, .98f, {TINTA});
    s.Pita(d, .7f, .76f, {"#ff2020"});
    s.TU(.442f, .58f, .07f, "Astrea", "#ffd21f", true);
    s.TU(.442f, .645f, .032f, "GRAND", "#ffd21f");
    s.D7(.446f, .73f, .2f, .035f, 7, "#e8e070", true, "#2a2a20");
    s.JarumD(d, 120, S::C("#ff3b1f"), false, .9f);
    s.LU(.37f, .92f, .035f, "HI", "#2b8bff", "hi");
    s.LG(.52f, .92f, .035f, "N", "#3ee070");
    // The bool after the ink colour goes with a gauge taller than it is wide, here .035 by .17.
    // Flat gauges such as the .11 by .02 one in AbsoluteRevo pass false. "F" stands above the
    // gauge and "E" below it.
    s.BensinU(.84f, .43f, .035f, .17f, 5, TINTA, true, "#ff3b30");
    s.TU(.811f, .247f, .035f, "F", TINTA);
    s.TU(.898f, .61f, .035f, "E", TINTA);
    s.LU(.1f, .62f, .05f, "<", "#3ee070", "kiri");
    s.LU(.95f, .8f, .05f, ">", "#3ee070", "kanan");
}

// One round speed dial without an rpm reading, so the rpm group stays empty.
void CBIcikiwir(S& s) {
    s.BU(.5f, .5f, .62f, "#c9cfd6");
    s.BU(.5f, .5f, .58f, "#111214");
    auto d = s.DU(TINTA, TINTA, true, .5f, .52f, .25f, 200, 220, 120, 20, 999, .04f, .74f, .12f);
    s.TU(.5f, .38f, .03f, "km/h", TINTA);
    s.D7(.5f, .66f, .18f, .035f, 5, TINTA, true, "#1e2023");
    s.JarumD(d, 120, S::C("#ff8a1a"), false, .95f);
    s.LG(.3f, .8f, .04f, "N", "#3ee070");
    // A single "<>" lamp tied to "sein" replaces the separate "kiri" and "kanan" lamps that other
    // designs place left and right.
    s.LU(.7f, .8f, .045f, "<>", "#ffb21f", "sein");
    s.LU(.5f, .86f, .03f, "HI", "#2b8bff", "hi");
}

// An all-digital panel. Sizes are measured against the panel's width, so a plate of 1 by s.A()
// fills it, and heights written as a multiple of s.A() shrink with a flatter panel: the speed
// digits are .168 high when A() is .4 and .084 when it is .2.
void CRF150(S& s) {
    s.KU(.5f, .5f, 1, s.A(), "#06080a");
    s.D7(.22f, .55f, .27f, s.A() * .42f, 3, "#b44bff", false);
    s.TU(.53f, .3f, .032f, "TOTAL  TRIP", "#d050ff");
    s.OdoU(.53f, .47f, .06f, "#5fe070");
    // The mark is a switch that stays on until it is cleared. Here it encloses the bar alone;
    // without the false call below, the gear digit and the lamps would join the rpm group.
    s.TandaiRpm(true);
    s.BarRpmU(.4f, .74f, .7f, s.A() * .12f, 14, "#ff4dd8", "#ff3b30", 11000);
    s.TandaiRpm(false);
    s.GigiU(.85f, .45f, s.A() * .4f, "#5fe070");
    s.LU(.85f, .8f, .035f, "CRF", "#3ee070", "selalu");
    s.LU(.05f, .2f, .04f, "<", "#3ee070", "kiri");
    s.LU(.95f, .2f, .04f, ">", "#3ee070", "kanan");
    s.LG(.05f, .75f, .035f, "N", "#3ee070");
    s.LU(.95f, .75f, .035f, "HI", "#2b8bff", "hi");
}

void Cbr250rr(S& s) {
    s.KU(.5f, .5f, .96f, s.A() * .94f, "#0a0d10");
    s.TandaiRpm(true);
    // The arc's centre, v 1.6, lies below the panel, which gives a wide, shallow curve across the
    // top. The angles 125 and 70 belong together: 125 - 70 = 55, so the curve lies evenly about 90
    // degrees. Changing one alone tips it to one side.
    s.BusurRpm(.5f, 1.6f, .7f, .05f, 125, 70, 34, TINTA, "#ff3b30", 14000);
    s.TandaiRpm(false);
    s.D7(.42f, .68f, .3f, .17f, 3, TINTA, false);
    s.TU(.62f, .82f, .03f, "km/h", "#9aa4ae");
    s.GigiU(.8f, .62f, .16f, TINTA);
    s.TU(.8f, .45f, .025f, "GEAR", "#9aa4ae");
    s.OdoU(.42f, .9f, .035f, TINTA);
    s.JamU(.85f, .88f, .04f, TINTA);
    s.BensinU(.1f, .72f, .04f, .18f, 6, TINTA, true, "#ff3b30");
    s.LU(.08f, .15f, .04f, "<", "#3ee070", "kiri");
    s.LU(.92f, .15f, .04f, ">", "#3ee070", "kanan");
    s.LG(.25f, .15f, .04f, "N", "#3ee070");
    s.LU(.75f, .15f, .04f, "HI", "#2b8bff", "hi");
}

// An rpm dial fills the round face and speed appears as digits. The face disc is made before the
// mark is set, so the rpm group holds the scale and needle but not the disc behind them.
void CopperTiger(S& s) {
    s.BU(.5f, .5f, .92f, "#0b0c0e");
    s.TandaiRpm(true);
    auto d = s.DU(TINTA, TINTA, true, .5f, .5f, .38f, 225, 270, 12, 1, 10, .06f, .75f, .12f);
    // Rpm scales are numbered in thousands while the needle takes full rpm: 12 on the dial goes
    // with 12000 here. The bool is true for needles that follow rpm and false for those that
    // follow speed.
    s.JarumD(d, 12000, S::C("#ff3b1f"), true, .95f);
    s.TandaiRpm(false);
    // The plate must come before the digits and the gear, which lie on top of it.
    s.KU(.5f, .75f, .44f, .16f, "#16324a");
    s.D7(.42f, .75f, .2f, .11f, 3, "#9fd8ff", false);
    s.GigiU(.64f, .75f, .12f, "#9fd8ff");
    s.LG(.36f, .6f, .06f, "N", "#3ee070");
    s.LU(.64f, .6f, .06f, "HI", "#2b8bff", "hi");
    s.LU(.5f, .92f, .06f, "<>", "#ffb21f", "sein");
}

// Fizr and FizrRebah share the layout in F1zr and differ only in these numbers, so a change to
// F1zr reaches both. The four groups are positional and hold 3, 3, 2 and 3 values.
void Fizr(S& s) { s.F1zr({.32f, .62f, .27f}, {.84f, .42f, .11f}, {.73f, .71f}, {.896f, .275f, .751f}); }

void FizrRebah(S& s) { s.F1zr({.33f, .64f, .24f}, {.8f, .36f, .1f}, {.73f, .64f}, {.87f, .5f, .9f}); }

// Twin dials mirrored about the middle: .27 and .73 add up to 1. Moving one means moving the other
// by the same amount the opposite way. Speed is on the left, rpm on the right.
void Gl100(S& s) {
    s.BU(.27f, .55f, .44f, "#3a3d42");
    s.BU(.27f, .55f, .4f, "#1e2124");
    auto d = s.DU(TINTA, TINTA, true, .27f, .55f, .17f, 225, 270, 160, 20, 999, .03f, .72f, .12f);
    s.D7(.27f, .68f, .1f, .02f, 5, TINTA, true);
    s.JarumD(d, 160, S::C("#ff8a1a"), false, .95f);
    // Set before the discs, so the right-hand dial joins the rpm group complete with its rim and
    // face.
    s.TandaiRpm(true);
    s.BU(.73f, .55f, .44f, "#3a3d42");
    s.BU(.73f, .55f, .4f, "#1e2124");
    auto r = s.DU(TINTA, TINTA, true, .73f, .55f, .17f, 225, 270, 12, 1, 10, .03f, .72f, .12f);
    // The first four colours equal the face colour #1e2124 and vanish into it, so only the red
    // last part of the band shows. A new face colour has to be repeated in these four entries.
    s.Pita(r, .9f, 1, {"#1e2124", "#1e2124", "#1e2124", "#1e2124", "#d81e1e"});
    s.JarumD(r, 12000, S::C("#ff8a1a"), true, .95f);
    s.TandaiRpm(false);
    s.LG(.5f, .5f, .04f, "N", "#3ee070");
    s.LU(.5f, .64f, .035f, "HI", "#2b8bff", "hi");
    s.BensinU(.5f, .15f, .16f, .025f, 6, TINTA, false, "#ff3b30");
    s.LU(.38f, .15f, .04f, "<", "#ffb21f", "kiri");
    s.LU(.62f, .15f, .04f, ">", "#ffb21f", "kanan");
}

// A single speed dial with lamps under it. There is no rpm element, hence no mark and an empty rpm
// group.
void GlW9(S& s) {
    s.BU(.5f, .5f, .92f, "#111214");
    auto d = s.DU(TINTA, TINTA, true, .5f, .52f, .36f, 225, 270, 140, 20, 120, .06f, .72f, .12f);
    s.TU(.5f, .38f, .05f, "km/h", TINTA);
    s.D7(.5f, .7f, .3f, .06f, 5, TINTA, true, "#1e2023");
    s.JarumD(d, 140, S::C("#ff3b1f"), false, .95f);
    s.LG(.32f, .86f, .07f, "N", "#3ee070");
    s.LU(.68f, .86f, .07f, "HI", "#2b8bff", "hi");
    s.LU(.5f, .9f, .07f, "<>", "#ffb21f", "sein");
}

// A wide strip with speed at the left end, rpm at the right end, a small display in the middle and
// two little gauges between. The plate in the first call lies under everything else.
void Harley(S& s) {
    s.KU(.5f, .5f, .98f, .3f, "#06080a");
    s.BU(.17f, .5f, .3f, "#b8bec6");
    s.BU(.17f, .5f, .27f, "#e8eaee");
    // The scale is drawn in dark ink because this face is pale; the TINTA used for the small
    // gauges would hardly show on #e8eaee.
    auto d = s.DU("#15171a", "#15171a", true, .17f, .5f, .115f, 225, 270, 200, 20, 999, .018f, .72f, .12f);
    s.TU(.17f, .62f, .015f, "km/h", "#15171a");
    s.JarumD(d, 200, S::C("#ff6a1a"), false, .95f);
    s.TandaiRpm(true);
    s.BU(.83f, .5f, .3f, "#b8bec6");
    s.BU(.83f, .5f, .27f, "#e8eaee");
    auto r = s.DU("#15171a", "#15171a", true, .83f, .5f, .115f, 225, 270, 8, 1, 6, .02f, .72f, .12f);
    s.TU(.83f, .62f, .015f, "x1000", "#15171a");
    s.JarumD(r, 8000, S::C("#ff6a1a"), true, .95f);
    s.TandaiRpm(false);
    s.KU(.5f, .5f, .2f, .24f, "#101820");
    s.GigiU(.5f, .45f, .1f, "#ffb21f");
    s.OdoU(.5f, .75f, .025f, "#cfe3ee");
    s.JamU(.5f, .2f, .025f, "#cfe3ee");
    auto b = s.DU(TINTA, TINTA, false, .35f, .55f, .05f, 150, 120, 1, 1, 999, .01f, .7f, .25f);
    // The needle gets a callback instead of a number, so the fuel level can be read again whenever
    // the callback runs. It holds s by reference and must not be called once the dash is gone. The
    // top value 1 matches the 1 given to this gauge's DU.
    s.JarumNilai(b, 1, "#ff6a1a", [&s] { return s.Bensin01(); }, .9f);
    s.TU(.35f, .75f, .015f, "FUEL", TINTA);
    auto v = s.DU(TINTA, TINTA, false, .65f, .55f, .05f, 150, 120, 1, 1, 999, .01f, .7f, .25f);
    s.JarumNilai(v, 1, "#ff6a1a", [&s] { return s.Volt01(); }, .9f);
    s.TU(.65f, .75f, .015f, "VOLT", TINTA);
    s.LU(.3f, .2f, .03f, "<", "#3ee070", "kiri");
    s.LU(.7f, .2f, .03f, ">", "#3ee070", "kanan");
    s.LG(.42f, .82f, .025f, "N", "#3ee070");
    s.LU(.58f, .82f, .025f, "HI", "#2b8bff", "hi");
}

// A row of gear lamps over a speed dial, with an rpm arc to its right. label, u, v and warna run
// in step: entry i of each describes the same lamp.
void JupiterMxOld(S& s) {
    const char* label[5] = {"N", "1", "2", "3", "4"};
    const float u[5] = {.359f, .451f, .55f, .643f, .73f}, v[5] = {.159f, .144f, .144f, .162f, .195f};
    const char* warna[5] = {"#3ee070", "#ff4d6d", "#ffd21f", "#3ee070", "#6a8dff"};
    for (int i = 0; i < 5; ++i) {
        s.KU(u[i], v[i], .05f, .045f, "#1d2024");
        s.LG(u[i], v[i], .04f, label[i], warna[i]);
    }
    s.LU(.266f, .189f, .04f, "!", "#ff3b30", "");
    s.LU(.158f, .249f, .045f, "<>", "#ffd21f", "sein");
    s.BU(.383f, .593f, .4f, "#14171b");
    auto d = s.DU(TINTA, TINTA, true, .383f, .593f, .17f, 225, 270, 140, 20, 120, .035f, .74f, .12f);
    // The two numbers are shares of the dial's radius. With .17 this band runs from .1734 to
    // .1904, just inside the half-width .2 of the .4 disc below it; a larger factor would spill
    // over the edge.
    s.Pita(d, 1.02f, 1.12f, {"#ff4d9a", "#ffd21f", "#ffd21f", "#ff8a1a", "#ff3b30"});
    s.Pita(d, .92f, .98f, {"#2bd6ff"});
    s.D7(.383f, .743f, .17f, .035f, 6, "#ff5ad8", true, "#2a1430");
    s.TU(.29f, .77f, .025f, "Km/h", TINTA);
    s.JarumD(d, 140, S::C("#ff3b1f"), false, .95f);
    s.TandaiRpm(true);
    // The arc and its caption alone are in the rpm group. It shares the speed dial's centre
    // height, .593, and the fuel gauge that follows is made after the mark is cleared.
    s.BusurRpm(.68f, .593f, .165f, .03f, 120, 175, 20, "#2bd6ff", "#ff3b30", 12000);
    s.TU(.76f, .79f, .025f, "RPM", "#9aa4ae");
    s.TandaiRpm(false);
    s.BensinU(.67f, .6f, .03f, .16f, 5, "#ffd21f", true, "#ff3b30");
    s.TU(.675f, .44f, .03f, "F", TINTA);
    s.TU(.675f, .76f, .03f, "E", "#ff3b30");
}

// Gear lamps stand in a ring around a small disc, with the speed dial in the middle. No rpm mark
// is set, so the rpm group stays empty.
void JupiterZWaskit(S& s) {
    s.BU(.158f, .323f, .13f, "#3a3d42");
    s.BU(.158f, .323f, .1f, "#1c1f23");
    const char* label[5] = {"N", "1", "2", "3", "4"};
    // Degrees, counted anticlockwise from the right: 55 puts "1" at the upper right and 190 puts
    // "4" at the left. Entry i belongs to label[i] and kotak[i].
    const float sudut[5] = {125, 55, -10, -80, 190};
    const char* kotak[5] = {"#3ee070", "#ff4dd8", "#ff8a1a", "#ff3b30", "#4a6dff"};
    // The floor of .05 keeps the division below away from zero and limits the vertical offset to
    // .1 / .05 = 2 for a very flat panel.
    const float q = std::max(s.A(), 0.05f);
    for (int i = 0; i < 5; ++i) {
        const float a = sudut[i] * kRad;
        // u is a share of the width and v of the height, so the sine part is divided by q to keep
        // the ring round. The minus sign is there because v grows downward. For "1" at 55 degrees
        // with q = .5, u = .158 + .0574 = .2154 and v = .323 - .0819 / .5 = .159.
        s.LG(.158f + .1f * std::cos(a), .323f - .1f * std::sin(a) / q, .035f, label[i], "#ffffff", nullptr, kotak[i],
             .065f, .05f);
    }
    s.LU(.347f, .162f, .05f, "<", "#ffe02a", "kiri");
    s.LU(.509f, .157f, .045f, "HI", "#2bd6ff", "hi");
    s.LU(.679f, .157f, .05f, ">", "#ffe02a", "kanan");
    s.BarSuhu(.8f, .3f, .03f, .14f, 5, "#2bd6ff");
    auto d = s.DU(TINTA, TINTA, true, .518f, .594f, .22f, 215, 250, 140, 20, 100, .035f, .72f, .12f);
    s.Pita(d, 1, 1.18f, {"#2bb6ff", "#2bb6ff", "#2bb6ff", "#2bb6ff", "#2bb6ff", "#ff3b30", "#ff3b30"});
    // These discs cover the middle of the finished dial and its band. They must come before the
    // needle, which would otherwise lose its inner end beneath them.
    s.BU(.518f, .594f, .13f, "#2b8bff");
    s.BU(.518f, .594f, .1f, "#101215");
    s.KU(.518f, .73f, .19f, .045f, TINTA);
    s.D7(.518f, .73f, .17f, .032f, 6, "#15171a", true);
    s.JarumD(d, 140, S::C("#ff3b1f"), false, .95f);
}

// Like CopperTiger, an rpm dial with speed in a small window, and the face disc likewise stays
// outside the rpm group.
void Koso(S& s) {
    s.BU(.5f, .5f, .92f, "#0b0c0e");
    s.TandaiRpm(true);
    auto d = s.DU(TINTA, TINTA, true, .5f, .52f, .38f, 225, 270, 14, 1, 11, .055f, .75f, .12f);
    s.JarumD(d, 14000, S::C("#ff6a1a"), true, .95f);
    // The shift lamp is made while the mark is set, so the rpm-only view keeps it together with
    // the needle.
    s.LB(.5f, .1f, .1f, "#ff3b30", "shift");
    s.TandaiRpm(false);
    s.KU(.5f, .78f, .36f, .13f, "#1a2a1a");
    s.D7(.45f, .78f, .22f, .09f, 3, "#9fff9f", false);
    s.GigiU(.62f, .78f, .1f, "#9fff9f");
    s.LG(.36f, .64f, .06f, "N", "#3ee070");
}

// A digital panel with a row of lamps on top, an rpm bar below it and the readings underneath. The
// lamps in the row share v, so one edit moves them together.
void MxKingV2(S& s) {
    const float v = .138f;
    s.LU(.18f, v, .05f, "<", "#3ee070", "kiri");
    s.LG(.276f, v, .05f, "N", "#3ee070");
    s.LU(.366f, v, .045f, "!", "#ff3b30", "");
    s.LU(.5f, v, .04f, "FI", "#4a8dff", "selalu");
    s.LU(.643f, v, .04f, "ECO", "#3ee070", "eco");
    s.LU(.733f, v, .045f, "HI", "#2b6bff", "hi");
    s.LU(.823f, v, .05f, ">", "#3ee070", "kanan");
    s.TandaiRpm(true);
    s.BarRpmU(.12f, .265f, .89f, .04f, 30, "#4fa8ff", "#ff3b30", 12000);
    // Numbers the bar from 1 to 12, a step of 1000 for its 12000 top. The .12 and .77 repeat the
    // bar's left end and length: b = 1 gives u = .184 and b = 12 gives .89, the bar's right end.
    // From 10 on the figures are red. Moving or rescaling the bar means changing this formula too.
    for (int b = 1; b <= 12; ++b)
        s.TU(b * .77f / 12 + .12f, .37f, .022f, std::to_string(b), b > 9 ? "#ff3b30" : "#9fb6d8");
    s.TandaiRpm(false);
    s.KU(.5f, .31f, .77f, .006f, "#2bd6ff");
    s.BensinU(.16f, .64f, .05f, .22f, 6, "#e8f0ff", true, "#ff3b30");
    s.SuhuU(.3f, .571f, .05f, "#e8f0ff");
    s.D7(.53f, .571f, .3f, .19f, 3, "#e8f0ff", false);
    s.TU(.66f, .69f, .03f, "km/h", "#9fb6d8");
    s.JamU(.787f, .512f, .07f, "#e8f0ff");
    s.GigiU(.79f, .7f, .17f, "#ff3b30");
    s.OdoU(.536f, .806f, .05f, "#e8f0ff");
    s.KU(.1f, .62f, .008f, .2f, "#1f4fff");
    s.KU(.9f, .62f, .008f, .2f, "#1f4fff");
    s.KU(.5f, .885f, .6f, .008f, "#1f4fff");
}

// Three round gauges: speed, a larger rpm dial in the middle and temperature at the right. Each is
// built from rim to face to scale to needle, so that none of these hides the next.
void NinjaRROld(S& s) {
    s.BU(.172f, .677f, .34f, "#c9cfd6");
    s.BU(.172f, .677f, .29f, "#121417");
    auto d = s.DU("#e8d48a", "#e8d48a", true, .172f, .677f, .12f, 225, 270, 180, 20, 999, .022f, .74f, .12f);
    s.D7(.172f, .78f, .1f, .018f, 6, "#e8d48a", true);
    s.JarumD(d, 180, S::C("#ff8a1a"), false, .95f);
    s.TandaiRpm(true);
    s.BU(.562f, .461f, .36f, "#c9cfd6");
    // The rpm face is the light TINTA, so its scale and caption use the dark #15171a; the two
    // other faces are dark and take light ink.
    s.BU(.562f, .461f, .31f, TINTA);
    auto r = s.DU("#15171a", "#15171a", true, .562f, .461f, .135f, 225, 270, 12, 1, 10.5f, .025f, .74f, .12f);
    s.TU(.562f, .56f, .016f, "x1000 r/min", "#15171a");
    s.JarumD(r, 12000, S::C("#d81e1e"), true, .95f);
    s.TandaiRpm(false);
    s.BU(.886f, .598f, .23f, "#c9cfd6");
    s.BU(.886f, .598f, .19f, "#121417");
    auto t = s.DU(TINTA, TINTA, false, .886f, .62f, .075f, 150, 120, 1, 1, 999, .015f, .7f, .2f);
    // Temperature comes through a callback, as with Harley's small gauges, against a scale whose
    // top is 1. "C" stands at the left and "H" at the right.
    s.JarumNilai(t, 1, "#ff8a1a", [&s] { return s.Suhu01(); }, .9f);
    s.TU(.84f, .68f, .02f, "C", "#2bb6ff");
    s.TU(.93f, .68f, .02f, "H", "#ff3b30");
    s.LB(.8f, .217f, .05f, "#2b5bff", "hi");
    s.LB(.877f, .217f, .05f, "#ff2020", "");
    s.LB(.952f, .217f, .05f, "#ffd21f", "sein");
    s.LB(.316f, .295f, .04f, "#3ee070", "n");
}

// Rpm sits on the left and is built first; its discs are inside the mark, so the rpm group has a
// full gauge. The speed dial mirrors it at .73.
void NinjaSS(S& s) {
    s.TandaiRpm(true);
    s.BU(.27f, .5f, .44f, "#2a2d31");
    s.BU(.27f, .5f, .4f, "#eef0f2");
    auto r = s.DU("#15171a", "#15171a", true, .27f, .5f, .17f, 225, 270, 14, 2, 11, .03f, .72f, .12f);
    s.TU(.27f, .63f, .02f, "x1000r/min", "#15171a");
    s.JarumD(r, 14000, S::C("#d81e1e"), true, .95f);
    s.TandaiRpm(false);
    s.BU(.73f, .5f, .44f, "#2a2d31");
    s.BU(.73f, .5f, .4f, "#121417");
    auto d = s.DU("#e8d48a", "#e8d48a", true, .73f, .5f, .17f, 225, 270, 200, 20, 999, .025f, .72f, .12f);
    s.D7(.73f, .64f, .12f, .025f, 6, "#e8d48a", true);
    s.JarumD(d, 200, S::C("#ff8a1a"), false, .95f);
    s.LG(.5f, .25f, .035f, "N", "#3ee070");
    s.LU(.5f, .75f, .035f, "HI", "#2b8bff", "hi");
    s.LU(.5f, .42f, .04f, "<", "#3ee070", "kiri");
    s.LU(.5f, .58f, .04f, ">", "#3ee070", "kanan");
}

// A large rpm dial at the top, speed at the lower left and a small gauge at the lower right. Only
// the first, with its discs and caption, belongs to the rpm group.
void NsrSp150(S& s) {
    s.TandaiRpm(true);
    s.BU(.535f, .31f, .36f, "#2a2d31");
    s.BU(.535f, .31f, .33f, "#121417");
    auto r = s.DU(TINTA, TINTA, true, .535f, .31f, .15f, 222, 265, 13, 1, 11, .03f, .74f, .12f);
    s.TU(.544f, .55f, .022f, "x1000r/min", TINTA);
    // Goes with the 13 on the dial; a scale of 12 or 14 would need 12000 or 14000 here.
    s.JarumD(r, 13000, S::C("#ff3b1f"), true, .95f);
    s.TandaiRpm(false);
    s.BU(.14f, .711f, .3f, "#2a2d31");
    s.BU(.14f, .711f, .27f, "#121417");
    auto d = s.DU(TINTA, TINTA, true, .14f, .711f, .125f, 265, 315, 240, 20, 999, .02f, .72f, .12f);
    s.D7(.14f, .62f, .09f, .018f, 6, "#8fa8ff", true);
    s.TU(.2f, .85f, .018f, "km/h", TINTA);
    s.JarumD(d, 240, S::C("#ff3b1f"), false, .95f);
    s.BU(.886f, .718f, .24f, "#2a2d31");
    s.BU(.886f, .718f, .21f, "#121417");
    auto b = s.DU(TINTA, TINTA, false, .886f, .75f, .08f, 160, 140, 1, 1, 999, .015f, .7f, .2f);
    s.JarumNilai(b, 1, "#ff3b1f", [&s] { return s.Bensin01(); }, .9f);
    s.TU(.85f, .66f, .02f, "TEMP", TINTA);
    s.TU(.92f, .81f, .02f, "FUEL", TINTA);
    s.LB(.368f, .949f, .045f, "#3ee070", "n");
    s.LB(.467f, .949f, .045f, "#2b8bff", "hi");
    s.LB(.566f, .949f, .045f, "#ffb21f", "sein");
}

// Twin pale dials at .225 and .775, mirrored about the middle. Faces use TINTA, so the scales,
// captions and digits are dark.
void RxKing(S& s) {
    s.BU(.225f, .5f, .44f, TINTA);
    auto d = s.DU("#15171a", "#15171a", true, .225f, .5f, .17f, 225, 270, 180, 20, 999, .028f, .7f, .12f);
    s.D7(.225f, .66f, .1f, .022f, 5, "#15171a", true, "#d8dce0");
    s.TU(.225f, .37f, .02f, "km/h", "#15171a");
    s.JarumD(d, 180, S::C("#ff6a1a"), false, .95f);
    s.TandaiRpm(true);
    s.BU(.775f, .5f, .44f, TINTA);
    auto r = s.DU("#15171a", "#15171a", true, .775f, .5f, .17f, 225, 270, 12, 1, 9, .028f, .7f, .12f);
    s.TU(.775f, .66f, .02f, "x1000 r/min", "#15171a");
    s.JarumD(r, 12000, S::C("#ff6a1a"), true, .95f);
    s.TandaiRpm(false);
    s.LG(.5f, .36f, .035f, "N", "#3ee070");
    s.LU(.5f, .5f, .03f, "HI", "#2b8bff", "hi");
    s.LU(.5f, .64f, .04f, "<>", "#ffb21f", "sein");
}

// Two dials ringed by coloured bands, with fuel and lamps between them. Each dial is finished in
// the order scale, bands, centre discs, needle; moving the discs last would cover the needle's
// inner part.
void Satria120(S& s) {
    auto d = s.DU(TINTA, TINTA, true, .252f, .48f, .2f, 228, 279, 180, 20, 160, .035f, .8f, .12f);
    s.Pita(d, 1, 1.1f, {"#ffd21f", "#ff8a1a", "#ff4d6d", "#d85aff"});
    s.Pita(d, .92f, .98f, {"#2bd6ff"});
    s.BU(.252f, .48f, .15f, TINTA);
    s.BU(.252f, .48f, .11f, "#2a2d31");
    s.D7(.252f, .66f, .16f, .03f, 6, "#4a7dff", true, "#cfd6e0");
    s.JarumD(d, 180, S::C("#ff3b1f"), false, .95f);
    s.TandaiRpm(true);
    auto r = s.DU(TINTA, TINTA, true, .751f, .452f, .2f, 230, 290, 12, 1, 10, .035f, .8f, .12f);
    s.Pita(r, 1, 1.1f, {"#ffd21f", "#ffd21f", "#ff8a1a", "#ff3b30"});
    s.Pita(r, .92f, .98f, {"#2bd6ff"});
    s.BU(.751f, .452f, .15f, TINTA);
    s.BU(.751f, .452f, .11f, "#2a2d31");
    s.JarumD(r, 12000, S::C("#ff3b1f"), true, .95f);
    s.TU(.751f, .62f, .022f, "x1000r/min", TINTA);
    s.TandaiRpm(false);
    s.TU(.44f, .15f, .03f, "E", "#ff3b30");
    s.TU(.56f, .15f, .03f, "F", TINTA);
    s.BensinU(.5f, .2f, .08f, .018f, 5, "#3ee070", false, "#ff3b30");
    s.LG(.5f, .33f, .04f, "N", "#3ee070");
    s.LU(.44f, .42f, .04f, "<", "#3ee070", "kiri");
    s.LU(.56f, .42f, .04f, ">", "#3ee070", "kanan");
    s.LU(.5f, .56f, .03f, "HI", "#2b8bff", "hi");
}

// Imitates a one-colour display: dark #0d2a33 on a pale blue plate. Bar and fuel gauge get that
// same ink for both of their colours, so neither turns red; changing the ink means changing each
// of these arguments.
void SatriaFuFi150(S& s) {
    s.KU(.498f, .473f, .686f, .352f, "#7fe3f0");
    s.TandaiRpm(true);
    s.BarRpmU(.18f, .222f, .82f, .03f, 18, "#0d2a33", "#0d2a33", 12000);
    s.TU(.9f, .446f, .03f, "RPM", TINTA);
    s.TandaiRpm(false);
    s.D7(.39f, .535f, .2f, .16f, 3, "#0d2a33", false);
    s.OdoU(.59f, .376f, .04f, "#0d2a33");
    s.GigiU(.69f, .46f, .13f, "#0d2a33");
    s.BensinU(.775f, .55f, .03f, .14f, 5, "#0d2a33", true, "#0d2a33");
    s.TU(.496f, .889f, .04f, "SUZUKI", TINTA);
    s.LG(.967f, .626f, .05f, "N", "#ff3bd6");
    s.LU(.032f, .43f, .035f, "HI", "#2b8bff", "hi");
    s.LU(.032f, .62f, .04f, "<>", "#3ee070", "sein");
}

// Most sizes here are multiples of s.A(), so digits, lamps and bar keep their share of the panel's
// height when its shape changes. Horizontal positions stay fixed, so a much taller panel brings
// the elements closer together sideways.
void Sonic(S& s) {
    s.KU(.5f, .5f, 1, s.A(), "#06080a");
    s.TandaiRpm(true);
    s.BarRpmU(.25f, .3f, .95f, s.A() * .18f, 20, "#c8e02a", "#ff3b30", 13000);
    s.TandaiRpm(false);
    s.LG(.12f, .55f, s.A() * .3f, "N", "#3ee070");
    s.D7(.48f, .7f, .36f, s.A() * .45f, 3, "#ff4d4d", false);
    s.GigiU(.86f, .68f, s.A() * .45f, "#3ee070");
    s.LU(.04f, .2f, s.A() * .25f, "<", "#3ee070", "kiri");
    s.LU(.97f, .12f, s.A() * .2f, ">", "#3ee070", "kanan");
}

// A speed dial with a flame-like group of three boxes in its middle and no rpm element.
void SupraKPH(S& s) {
    s.LG(.3f, .117f, .05f, "N", "#3ee070");
    s.LU(.679f, .117f, .045f, "HI", "#2b8bff", "hi");
    s.LU(.257f, .267f, .06f, "<", "#3ee070", "kiri");
    s.LU(.742f, .267f, .06f, ">", "#3ee070", "kanan");
    auto d = s.DU(TINTA, TINTA, true, .5f, .6f, .2f, 225, 270, 140, 20, 120, .032f, .74f, .12f);
    s.Pita(d, 1, 1.15f, {"#d81e1e"});
    // The outer boxes mirror each other at .46 and .54, with opposite last arguments 18 and -18.
    // Before any tilt, the left one ends at .4825 and the middle one begins at .4725, so they
    // overlap by .01 and the call order decides which colour lies on top there.
    s.KU(.46f, .62f, .045f, .11f, "#ff8a1a", 18);
    s.KU(.5f, .6f, .055f, .14f, "#ffd21f");
    s.KU(.54f, .62f, .045f, .11f, "#ff8a1a", -18);
    s.D7(.5f, .75f, .13f, .04f, 3, "#ff8a1a", false);
    s.JarumD(d, 140, S::C("#ff3b1f"), false, .95f);
}

// Two dark discs, an rpm arc with the gear in it on the left and digital speed on the right. The
// left disc and the gear are made outside the mark, so the rpm group consists of the arc and its
// caption.
void Tiger2000(S& s) {
    s.BU(.25f, .5f, .44f, "#2a2d31");
    s.BU(.25f, .5f, .4f, "#08090b");
    s.TandaiRpm(true);
    s.BusurRpm(.25f, .5f, .165f, .03f, 225, 270, 30, TINTA, "#ff3b30", 11000);
    s.TU(.25f, .69f, .022f, "x1000rpm", "#9aa4ae");
    s.TandaiRpm(false);
    s.GigiU(.25f, .49f, .15f, "#ff3b30");
    s.BU(.75f, .5f, .44f, "#2a2d31");
    s.BU(.75f, .5f, .4f, "#08090b");
    s.D7(.75f, .43f, .24f, .11f, 3, TINTA, false);
    s.OdoU(.75f, .66f, .035f, TINTA);
    s.LG(.65f, .76f, .035f, "N", "#3ee070");
    s.LU(.85f, .76f, .035f, "HI", "#2b8bff", "hi");
    s.LU(.47f, .2f, .05f, "<", "#3ee070", "kiri");
    s.LU(.53f, .2f, .05f, ">", "#3ee070", "kanan");
}

// A one-ink display like SatriaFuFi150: both arc colours are #1a1f1a, so the high range looks no
// different. The arc is centred below the panel at v 1.4, and 120 - 60 = 60 keeps it even about 90
// degrees.
void Yz125(S& s) {
    s.KU(.5f, .5f, .9f, .52f, "#a9b3a6");
    s.TandaiRpm(true);
    s.BusurRpm(.5f, 1.4f, .8f, .07f, 120, 60, 24, "#1a1f1a", "#1a1f1a", 12000);
    s.TandaiRpm(false);
    s.D7(.45f, .62f, .48f, .24f, 3, "#1a1f1a", false);
    s.GigiU(.84f, .58f, .18f, "#1a1f1a");
    s.OdoU(.5f, .88f, .06f, "#1a1f1a");
}

void Zx25R(S& s) {
    s.KU(.5f, .5f, 1, s.A(), "#06080a");
    // The dial follows the panel's height up to a cap of .2: A() = .3 gives .12, A() = .6 gives .2
    // instead of .24. At the cap the outer disc is .46 wide and ends at u .53, just short of the
    // plate that begins at .55; without the cap it would run into the plate on tall panels.
    const float r = std::min(s.A() * .4f, .2f);
    s.TandaiRpm(true);
    // Disc widths are full diameters while DU takes a radius, hence 2.3 and 2.1 times r and not
    // 1.15 and 1.05.
    s.BU(.3f, .5f, r * 2.3f, "#2a2d31");
    s.BU(.3f, .5f, r * 2.1f, "#0d0f12");
    auto d = s.DU(TINTA, TINTA, true, .3f, .5f, r, 225, 270, 16, 2, 13, r * .22f, .74f, .12f);
    s.JarumD(d, 16000, S::C("#ff3b1f"), true, .95f);
    s.TandaiRpm(false);
    s.KU(.75f, .5f, .4f, s.A() * .8f, "#cfe3ee");
    s.D7(.67f, .55f, .2f, s.A() * .3f, 3, "#101418", false);
    s.GigiU(.88f, .5f, s.A() * .26f, "#101418");
    s.LG(.58f, .2f, s.A() * .16f, "N", "#3ee070");
    s.LU(.9f, .2f, s.A() * .14f, "HI", "#2b8bff", "hi");
    s.LU(.05f, .12f, s.A() * .18f, "<", "#3ee070", "kiri");
    s.LU(.55f, .85f, s.A() * .18f, ">", "#3ee070", "kanan");
}

// Ties a design's key to the function that draws it. The keys are views of string literals, which
// last for the whole run.
struct Manual {
    std::string_view kunci;
    void (*bangun)(S&);
};

// The count is part of the type. One row too many does not compile, but a removed row needs the 26
// lowered as well, since the spare slot would be filled with a blank entry whose bangun is null.
constexpr std::array<Manual, 26> KATALOG = {{{"M_AbsoluteRevo", AbsoluteRevo},
                                             {"M_Astrea", Astrea},
                                             {"M_CBIcikiwir", CBIcikiwir},
                                             {"M_CRF150", CRF150},
                                             {"M_Cbr250rr", Cbr250rr},
                                             {"M_CopperTiger", CopperTiger},
                                             {"M_Fizr", Fizr},
                                             {"M_FizrRebah", FizrRebah},
                                             {"M_Gl100", Gl100},
                                             {"M_GlW9", GlW9},
                                             {"M_Harley", Harley},
                                             {"M_JupiterMxOld", JupiterMxOld},
                                             {"M_JupiterZWaskit", JupiterZWaskit},
                                             {"M_Koso", Koso},
                                             {"M_MxKingV2", MxKingV2},
                                             {"M_NinjaRROld", NinjaRROld},
                                             {"M_NinjaSS", NinjaSS},
                                             {"M_NsrSp150", NsrSp150},
                                             {"M_RxKing", RxKing},
                                             {"M_Satria120", Satria120},
                                             {"M_SatriaFuFi150", SatriaFuFi150},
                                             {"M_Sonic", Sonic},
                                             {"M_SupraKPH", SupraKPH},
                                             {"M_Tiger2000", Tiger2000},
                                             {"M_Yz125", Yz125},
                                             {"M_Zx25R", Zx25R}}};

// Exact, case-sensitive match including the "M_" prefix: "Koso" finds nothing, "M_Koso" does. The
// pointer leads into the constant table and stays valid; null means no such design.
const Manual* cariManual(std::string_view kunci) {
    for (const Manual& m : KATALOG)
        if (m.kunci == kunci) return &m;
    return nullptr;
}

}  // namespace

// Uses the same lookup as BangunManual, so a name accepted here is one that BangunManual can draw.
bool SpeedoLCDBar::AdaManual(std::string_view nama) { return cariManual(nama) != nullptr; }

// Draws the design named by desainAsli, which the bike file can set. An unknown name is logged and
// nothing is drawn, so the caller gets no result to test; AdaManual answers that question
// beforehand.
void SpeedoLCDBar::BangunManual() {
    const Manual* m = cariManual(desainAsli);
    if (!m) {
        Log::warning("[SpeedoLCD] desain manual ga dikenal: " + desainAsli);
        return;
    }
    m->bangun(*this);
    // Clears the mark even if a design ended with it set, so elements made afterwards do not slip
    // into the rpm group.
    _tandaiRpm = false;
}

}  // namespace zup::game
