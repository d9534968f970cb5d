/*
 * Turns a race recording into a list of replay clips. Susun anchors the start clip at GO and the
 * last clip at the player's finish, then scores the events between them and keeps the best as
 * middle clips. An early overtake can move the end of the start clip, so the middle clips are
 * trimmed against it afterwards. The winner's finish joins last, and a sort by start time puts the
 * middle clips back in race order.
 */
#include "game/race/BalapHighlight.h"

#include <algorithm>

#include "game/shell/ZupBahasa.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

using Jenis = BalapRekaman::Jenis;
using Klip = BalapReplay::Klip;

std::string nama(const BalapRekaman& rek, int i) {
    if (i < 0 || i >= int(rek.jejak.size())) return "";
    const BalapDirektur::Pembalap* p = rek.jejak[size_t(i)].p;
    if (!p) return "";
    return p->pemain ? ZupBahasa::T("Kamu") : p->nama;
}

float skorSalip(const BalapRekaman::Kejadian& e, int P) { return e.pelaku == P ? 10.0f : e.korban == P ? 6.0f : 3.0f; }

// The scores given to non-finish events (0.5, 2, 3, 5, 6 and 10) lie at least 1 apart, so the
// default random part of at most 0.3 can only reorder events with the same score.
float skor(const BalapRekaman::Kejadian& e, int P) {
    switch (e.jenis) {
        case Jenis::Salip: return skorSalip(e, P);
        case Jenis::AduKetat: return (e.pelaku == P || e.korban == P) ? 5.0f : 2.0f;
        case Jenis::Wheelie: return e.pelaku == P ? 2.0f : 0.5f;
        default: return 0;
    }
}

float acakSkor() {
    if (BalapHighlight::acak) return BalapHighlight::acak();
    return Random::shared().range(0.0f, 0.3f);
}

const char* namaJenis(Jenis j) {
    switch (j) {
        case Jenis::Salip: return "Salip";
        case Jenis::AduKetat: return "AduKetat";
        case Jenis::Wheelie: return "Wheelie";
        default: return "Finish";
    }
}

}  // namespace

std::string BalapHighlight::Judul(const BalapRekaman& rek, const BalapRekaman::Kejadian& e, int iP) {
    switch (e.jenis) {
        case Jenis::Wheelie: return ZupBahasa::T("WHEELIE!");
        case Jenis::AduKetat: return ZupBahasa::T("ADU KETAT");
        case Jenis::Salip:
            if (e.pelaku == iP) return ZupBahasa::F("MENYALIP {0}!", nama(rek, e.korban));
            if (e.korban == iP) return ZupBahasa::F("{0} MENYALIP KAMU", nama(rek, e.pelaku));
            return ZupBahasa::F("{0} MENYALIP {1}", nama(rek, e.pelaku), nama(rek, e.korban));
        default: return "";
    }
}

std::optional<std::vector<Klip>> BalapHighlight::Susun(const BalapRekaman* rek) {
    if (!rek || !rek->Ada()) return std::nullopt;
    const float G = rek->WaktuGO();
    const int P = rek->IndeksPemain();
    // A negative value marks something missing. Without a GO, a player or the player's finish the
    // reel has no anchor, so the caller gets no clips.
    if (G < 0 || P < 0) return std::nullopt;
    const float F = rek->WaktuFinish(P);
    if (F < 0) return std::nullopt;

    Klip S;
    S.target = P;
    S.t0 = std::max(G - 1.2f, 0.0f);
    S.t1 = G + 1.6f;
    S.judul = ZupBahasa::T("START");

    Klip E;
    E.target = P;
    E.t0 = std::max(S.t1, F - 2.6f);
    E.t1 = std::min(rek->Durasi(), F + 1.6f);
    E.tSlow = F;
    E.slowLebar = 0.8f;
    E.slowLaju = 0.3f;
    E.sorak = true;
    E.judul = ZupBahasa::T("FINISH");

    struct Calon {
        float skor;
        const BalapRekaman::Kejadian* e;
    };
    std::vector<Calon> calon;
    for (const auto& e : rek->kejadian) {
        if (e.jenis == Jenis::Finish) continue;
        // With G = 3 and F = 60 the start clip ends at 4.6 and the finish clip begins at 57.4, so
        // events from 5.6 to 56.6 qualify.
        if (e.t - 1 >= S.t1 && e.t + 0.8f <= E.t0) calon.push_back({skor(e, P) + acakSkor(), &e});
    }
    std::stable_sort(calon.begin(), calon.end(), [](const Calon& a, const Calon& b) { return a.skor > b.skor; });

    float B = (S.t1 - S.t0) + (E.t1 - E.t0) + 1.6f;
    std::vector<Klip> momen;
    for (const Calon& c : calon) {
        if (momen.size() >= 3) break;
        const auto& e = *c.e;
        // Higher scores come first, so a weaker event less than 5 s from a chosen one gives way:
        // with one at 20 s, an event at 24 s is skipped and one at 25 s may stay.
        bool dekat = false;
        for (const Klip& m : momen)
            if (std::fabs(e.t - m.tSlow) < 5) dekat = true;
        if (dekat) continue;
        Klip m;
        m.t0 = std::max(S.t1, e.t - 2);
        m.t1 = std::min(E.t0, e.t + 1.2f);
        m.tSlow = e.t;
        m.slowLebar = 0.6f;
        m.slowLaju = 0.4f;
        m.target = (e.pelaku == P || e.korban == P) ? P : e.pelaku;
        m.sorak = e.jenis == Jenis::Salip && e.pelaku == P;
        m.judul = Judul(*rek, e, P);
        momen.push_back(m);
        B += 4.4f;
    }

    // Only a strictly higher score replaces the pick, so the earliest of equal overtakes wins.
    float terbaik = 0;
    for (const auto& e : rek->kejadian) {
        if (e.jenis != Jenis::Salip || e.t < G || e.t > S.t1 + 1.2f) continue;
        const float s = skorSalip(e, P);
        if (s <= terbaik) continue;
        terbaik = s;
        S.tSlow = e.t;
        S.slowLebar = 0.5f;
        S.slowLaju = 0.45f;
        S.t1 = std::min(E.t0, e.t + 1.2f);
        S.sorak = e.pelaku == P;
        S.judul = ZupBahasa::T("START") + "  ·  " + Judul(*rek, e, P);
    }

    for (Klip& m : momen) m.t0 = std::max(m.t0, S.t1);
    // One overtake can be both the start's pick and a middle clip. At G + 2.6 it moves S.t1 to G +
    // 3.8, where its middle clip ends as well, so nothing is left of that clip and it drops out
    // here.
    std::erase_if(momen, [](const Klip& m) { return m.t1 - m.t0 < 1.2f; });

    for (const auto& e : rek->kejadian) {
        if (e.jenis != Jenis::Finish || e.nilai != 1) continue;
        const int W = e.pelaku;
        const float R = e.t;
        // The winner's clip is added outside the limit of three. With R more than 1 s after S.t1
        // it lasts over 2 s, so it needs no length check.
        if (W != P && R > S.t1 + 1) {
            Klip w;
            w.target = W;
            w.t0 = std::max(S.t1, R - 2.2f);
            w.t1 = R + 1;
            w.tSlow = R;
            w.slowLebar = 0.6f;
            w.slowLaju = 0.35f;
            w.judul = ZupBahasa::F("{0} JUARA 1", nama(*rek, W));
            momen.push_back(w);
            B += 4.2f;
        }
        break;
    }
    std::stable_sort(momen.begin(), momen.end(), [](const Klip& a, const Klip& b) { return a.t0 < b.t0; });

    std::vector<Klip> hasil;
    hasil.push_back(S);
    hasil.insert(hasil.end(), momen.begin(), momen.end());
    hasil.push_back(E);

    if (BalapDirektur::logAI) {
        std::string s = TextFormat::format(Culture::invariant(), "[BalapHighlight] G {0:0.00} F {1:0.00}", G, F);
        for (const auto& e : rek->kejadian)
            s += TextFormat::format(Culture::invariant(), " | {0} {1:0.00} {2}>{3}", namaJenis(e.jenis), e.t, e.pelaku,
                                    e.korban);
        Log::info(s);
    }
    Log::info(TextFormat::format(Culture::invariant(),
                                 "[BalapHighlight] 🎞 {0} klip (±{1:0} dtk) dari {2} kejadian · {3} calon momen",
                                 int(hasil.size()), B, int(rek->kejadian.size()), int(calon.size())));
    return hasil;
}

}  // namespace zup::game
