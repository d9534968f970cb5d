// How the tuning computer judges a pull and puts it into words: distance to
// PAS per knob, the knob to turn next, the verdict by recipe type and score,
// the run log's result and change words, and the number formats. Pure: a pull
// record and a few values in, text out.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/dyno/DynoSetelanUI.h"
#include "game/engine/DynoManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/math/Mathf.h"

namespace zup::game {
namespace {

using S = DynoManager::Status;

const Color kAbu{0.3f, 0.33f, 0.38f, 1};
const Color kBiru{0.16f, 0.3f, 0.55f, 1};
const Color kMerah{0.75f, 0.16f, 0.16f, 1};
const Color kHijau{0.13f, 0.55f, 0.3f, 1};
const Color kAmber{0.7f, 0.5f, 0.05f, 1};

// Narrows to float and then rounds halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// The percent texts below take their whole numbers from here.
int bulat(double v) { return static_cast<int>(Mathf::roundHalfEven(static_cast<float>(v))); }

// k must be 0, 1 or 2, the bottom, middle and top mixture knobs. Timing is knob 3 and has no
// entry, so callers branch it off before they ask.
const char* aksiKering(int k, bool inj) {
    static const char* karbu[3] = {"besarin pilot jet", "naikin klip jarum", "besarin main jet"};
    static const char* injeksi[3] = {"tambah bensin bawah", "tambah bensin tengah", "tambah bensin atas"};
    return inj ? injeksi[k] : karbu[k];
}

const char* aksiBasah(int k, bool inj) {
    static const char* karbu[3] = {"kecilin pilot jet", "turunin klip jarum", "kecilin main jet"};
    static const char* injeksi[3] = {"kurangi bensin bawah", "kurangi bensin tengah", "kurangi bensin atas"};
    return inj ? injeksi[k] : karbu[k];
}

std::string hijau(const std::string& s) { return "<color=#3EE07A>" + s + "</color>"; }

}  // namespace

// ---- distance words and steps -----------------------------------------------

std::string DynoSetelanUI::JarakAfr(float afr) {
    // AfrPas decides first, and the words after it measure the distance from 13 on either side:
    // 14.0 and 12.0 are both 1.0 away and give DEKAT, 11.5 gives JAUH. The result is an
    // untranslated key that other methods compare with ==, so a changed spelling must change there
    // too.
    if (DynoManager::AfrPas(afr)) return "PAS";
    const float d = std::fabs(afr - 13);
    if (d <= 0.5f) return "DIKIT LAGI";
    if (d <= 1.1f) return "DEKAT";
    return "JAUH";
}

// Same words as JarakAfr but for whole steps of timing: outside PAS, up to 2 is DIKIT LAGI, 3 or 4
// is DEKAT, 5 and more is JAUH. The sign is dropped, so callers read the direction from dtTiming
// themselves.
std::string DynoSetelanUI::JarakTiming(int selisih) {
    if (DynoManager::TimingPas(selisih)) return "PAS";
    const int d = std::abs(selisih);
    if (d <= 2) return "DIKIT LAGI";
    if (d <= 4) return "DEKAT";
    return "JAUH";
}

// Timing has two conditions: a knocking run (statusTiming 1 or more) fails the knob even when its
// distance reads PAS.
bool DynoSetelanUI::KenopPas(const Tarikan& t, int k) {
    if (k == 3) return t.statusTiming < 1 && JarakTiming(t.dtTiming) == "PAS";
    return JarakAfr(t.afrZona(k)) == "PAS";
}

// Gives the first knob that is not PAS, in the order of UrutanLangkah and not by knob number. -1
// means there is nothing to turn: no run, a factory run, a score above 96 even if a knob is still
// off, or all knobs PAS.
int DynoSetelanUI::LangkahKini(const Tarikan* t) {
    if (!t || t->pabrik || t->skor > 96) return -1;
    for (int k : UrutanLangkah)
        if (!KenopPas(*t, k)) return k;
    return -1;
}

// Zero is the target and the ends are -1 and 1. The AFR side is subtracted from 13, so a wet
// mixture (below 13) points to the positive side and a dry one to the negative; larger distances
// stay at the end of the scale.
float DynoSetelanUI::PosisiMeter(const Tarikan& t, int k) {
    const float p = k == 3 ? t.dtTiming / MeterTiming : (13 - t.afrZona(k)) / MeterAfr;
    return std::clamp(p, -1.0f, 1.0f);
}

std::string DynoSetelanUI::Judul(int k, bool injeksi) { return injeksi ? JudulInjeksi[k] : JudulKarbu[k]; }

std::string DynoSetelanUI::Pendek(int k, bool injeksi) { return injeksi ? PendekInjeksi[k] : PendekKarbu[k]; }

std::string DynoSetelanUI::SaranLangkah(const Tarikan& t, bool injeksi) {
    const int k = LangkahKini(&t);
    // With no knob left, the closing sentence appears only if VonisTarikan has nothing to say.
    // Mekanik joins both texts, so a run with a verdict would otherwise get two endings.
    if (k < 0) return VonisTarikan(&t).empty() ? hijau(ZupBahasa::T("Semua kenop PAS! Tekan SIMPAN SETELAN.")) : "";
    std::string aksi, jarak;
    if (k == 3) {
        aksi = ZupBahasa::T(t.dtTiming > 0 ? "mundurin timing" : "majuin timing");
        if (t.statusTiming > 0) aksi = ZupBahasa::T("NGELITIK") + ", " + aksi;
        jarak = JarakTiming(t.dtTiming);
    } else {
        const float afr = t.afrZona(k);
        // LangkahKini has already ruled out PAS for this knob, so one comparison with 13 is enough
        // to pick the side. An AFR of 13.8 reads KERING, and its distance of 0.8 makes the hint
        // below "sudah dekat".
        aksi = afr > 13 ? ZupBahasa::T("KERING") + ", " + ZupBahasa::T(aksiKering(k, injeksi))
                        : ZupBahasa::T("BASAH") + ", " + ZupBahasa::T(aksiBasah(k, injeksi));
        jarak = JarakAfr(afr);
    }
    // The last branch covers DIKIT LAGI and also PAS, which arrives here when the timing distance
    // is PAS but the run knocked.
    const char* petunjuk = jarak == "JAUH"    ? "masih jauh, ubah banyak"
                           : jarak == "DEKAT" ? "sudah dekat, ubah beberapa klik"
                                              : "dikit lagi, 1-2 klik";
    // The number shown is the knob's place in UrutanLangkah plus one, not k. The search cannot
    // miss, because LangkahKini took k from the same array.
    const int langkah = static_cast<int>(std::find(UrutanLangkah.begin(), UrutanLangkah.end(), k) - UrutanLangkah.begin()) + 1;
    return ZupBahasa::F("Langkah {0}/4 · {1}: {2} ({3}).", langkah, ZupBahasa::T(Judul(k, injeksi)), aksi,
                        ZupBahasa::T(petunjuk));
}

std::string DynoSetelanUI::VonisTarikan(const Tarikan* t) {
    // Empty means no verdict, and SaranLangkah relies on that. The other results end in a space so
    // that Mekanik can append text directly.
    if (!t || t->pabrik || t->tipe <= 0) return {};
    if (t->tipe >= 3) {
        // Same limit as in LangkahKini: 96 still counts as unfinished and only a higher score is
        // done. If the two limits differ, the verdict can announce PAS while a step is still being
        // asked for.
        if (t->skor > 96)
            return "<color=#3EE07A><b>" + ZupBahasa::T("MONSTER! Setelan PAS, tekan SIMPAN SETELAN.") + "</b></color> ";
        return "<color=#FF5A4A>" + ZupBahasa::F("Belum MONSTER: setelan belum benar ({0}%).", t->skor) + "</color> ";
    }
    const std::string nama = ZupBahasa::T(DynoManager::NamaTipe(t->tipe));
    if (t->skor > 96)
        return hijau(ZupBahasa::F("Setelan PAS untuk racikan {0}. Mau MONSTER: semua part harus BEST.", nama)) + " ";
    return ZupBahasa::F("Racikan {0}, setelan {1}%.", nama, t->skor) + " ";
}

// ---- run log words ----------------------------------------------------------

std::string DynoSetelanUI::Hasil(const std::vector<Tarikan>& runs, int i) {
    if (i < 0 || i >= static_cast<int>(runs.size())) return {};
    const Tarikan& t = runs[i];
    std::string s;
    if (i == 0) {
        s = ZupBahasa::T("tarikan pertama");
    } else {
        // Compares with the run just before, not with the best one: 10.0 after 8.0 gives 25. The
        // floor of 0.01 prevents a division by zero after a run without power. Changes that round
        // to 0, such as 10.04 after 10.0, count as the same power.
        const int d = bulat((t.dkP / std::max(runs[i - 1].dkP, 0.01f) - 1) * 100);
        if (d >= 1)
            s = hijau(ZupBahasa::F("lebih kencang {0}%", d));
        else if (d == 0)
            s = ZupBahasa::T("tenaga sama");
        else
            s = "<color=#FF5555>" + ZupBahasa::F("lebih loyo {0}%", -d) + "</color>";
    }
    if (t.pabrik) return s;
    const char* campuran = "campuran pas";
    // Only one word is shown, so the order is a ranking: knock first, then dry, wet, and last weak
    // timing. A single zone is enough, and zones of 13.5, 12.5 and 13.0 read as "kering" although
    // one of them is wet.
    if (t.statusTiming >= 1)
        campuran = "ngelitik";
    else if (std::max({t.afrB, t.afrT, t.afrA}) > 13.2f)
        campuran = "kering";
    else if (std::min({t.afrB, t.afrT, t.afrA}) < 12.8f)
        campuran = "basah";
    else if (t.statusTiming == -1)
        campuran = "loyo";
    return s + " · " + ZupBahasa::T(campuran);
}

std::string DynoSetelanUI::Perubahan(const std::vector<Tarikan>& runs, int i, bool injeksi) {
    if (i < 0 || i >= static_cast<int>(runs.size())) return {};
    const Tarikan& t = runs[i];
    if (t.pabrik) return ZupBahasa::T("setelan pabrik");
    // A run that follows a factory run has no own setting to compare with, so it counts as a
    // starting point like the first one.
    if (i == 0 || runs[i - 1].pabrik) return ZupBahasa::T("setelan awal");
    const Tarikan& p = runs[i - 1];
    std::vector<std::string> ubah;
    for (int k = 0; k < 4; ++k)
        if (p.nilai(k) != t.nilai(k))
            ubah.push_back(ZupBahasa::T(Pendek(k, injeksi)) + " " + NilaiKenop(k, p.nilai(k), injeksi) + " > " +
                           NilaiKenop(k, t.nilai(k), injeksi));
    if (ubah.empty()) return ZupBahasa::T("setelan sama");
    // At most two changes are spelled out as old > new; from three on only their number is given.
    if (ubah.size() >= 3) return ZupBahasa::F("{0} setelan diubah", static_cast<int>(ubah.size()));
    return ubah.size() == 1 ? ubah[0] : ubah[0] + ", " + ubah[1];
}

// The checks run from "nothing to measure" to "measured": standard engine, no usable run, knob
// moved since the run, and only then the run's own result.
DynoSetelanUI::Chip DynoSetelanUI::ChipKenop(DynoManager::Status status, const Tarikan* akhir, int k, int nilai) {
    if (status == S::Standar) return {ZupBahasa::T("pabrik"), kAbu};
    if (!akhir || akhir->pabrik) return {ZupBahasa::T("belum diukur"), kAbu};
    // The last run says nothing about a knob that has moved since, so its reading is withheld
    // until the next pull.
    if (akhir->nilai(k) != nilai) return {ZupBahasa::T("diubah · TARIK lagi"), kBiru};
    if (k == 3) {
        if (akhir->statusTiming >= 1) return {ZupBahasa::T("NGELITIK"), kMerah};
        if (!METER_JARAK)
            return akhir->statusTiming == -1 ? Chip{ZupBahasa::T("LOYO"), kAmber} : Chip{ZupBahasa::T("AMAN"), kHijau};
        const std::string jarak = JarakTiming(akhir->dtTiming);
        if (jarak == "PAS") return {ZupBahasa::T("PAS"), kHijau};
        // Weak timing outranks the direction. Otherwise a positive dtTiming means too far forward
        // and a negative one too far back.
        const char* arah = akhir->statusTiming == -1 ? "LOYO" : akhir->dtTiming > 0 ? "KEMAJUAN" : "KEMUNDURAN";
        return {ZupBahasa::T(arah) + " · " + ZupBahasa::T(jarak), kAmber};
    }
    const float afr = akhir->afrZona(k);
    const std::string angka = Koma(afr, 1);
    const std::string ukur = METER_JARAK ? ZupBahasa::T(JarakAfr(afr)) : angka;
    // The band decides word and colour, and 12.8 and 13.2 themselves are inside it. An AFR of 13.6
    // gives KERING, followed by the JarakAfr word if METER_JARAK is on and by the number if not;
    // inside the band the number is shown either way.
    if (afr > 13.2f) return {ZupBahasa::T("KERING") + " · " + ukur, kMerah};
    if (afr < 12.8f) return {ZupBahasa::T("BASAH") + " · " + ukur, kAmber};
    return {ZupBahasa::T("PAS") + " · " + angka, kHijau};
}

// The first match wins: a message handed in, then the standard engine, a weak recipe and a missing
// run. Only after these is akhir known to be a non-null, non-factory run, which the rest of the
// method depends on.
std::string DynoSetelanUI::Mekanik(const std::string& pesan, DynoManager::Status status, bool lemah,
                                   const Tarikan* akhir, bool injeksi) {
    if (!pesan.empty()) return pesan;
    if (status == S::Standar)
        return ZupBahasa::T(
            "Mesin masih standar: setelan pabrik sudah pas. Pasang part mesin di RACIKAN dulu kalau mau menyetel.");
    if (lemah)
        return ZupBahasa::T("Racikan ini lebih lemah dari mesin standar (ada part BAD / tidak cocok). Setelan dyno "
                            "tidak bisa nolong: ganti part di RACIKAN dulu.");
    if (!akhir || akhir->pabrik)
        return ZupBahasa::T(status == S::Belum
                                ? "Habis ganti part, campuran bensin ikut berubah. Tarik dulu buat lihat AFR tiap daerah."
                                : "Tarik dulu buat lihat AFR tiap daerah.");
    const std::string vonis = VonisTarikan(akhir);
    if (PANDU_LANGKAH) {
        const std::string saran = SaranLangkah(*akhir, injeksi);
        // While a knob is left to turn the advice leads and the verdict follows; once there is
        // none, the verdict comes first.
        return LangkahKini(akhir) < 0 ? vonis + saran : saran + " " + vonis;
    }
    static const char* zona[3] = {"bawah", "tengah", "atas"};
    std::vector<std::string> entri;
    // Without step guidance at most two entries are listed, zones first from bottom to top. Timing
    // is added only if a place is left, so two bad zones keep it out of the text.
    for (int k = 0; k < 3 && entri.size() < 2; ++k) {
        const float a = akhir->afrZona(k);
        if (a > 13.2f)
            entri.push_back(ZupBahasa::T(zona[k]) + " " + ZupBahasa::T("KERING") + ", " + ZupBahasa::T(aksiKering(k, injeksi)));
        else if (a < 12.8f)
            entri.push_back(ZupBahasa::T(zona[k]) + " " + ZupBahasa::T("BASAH") + ", " + ZupBahasa::T(aksiBasah(k, injeksi)));
    }
    if (entri.size() < 2) {
        if (akhir->statusTiming == 1)
            entri.push_back(ZupBahasa::T("NGELITIK di atas 7.800 rpm, mundurin timing"));
        else if (akhir->statusTiming == -1)
            entri.push_back(ZupBahasa::T("timing kemunduran, tenaga loyo, majuin timing"));
    }
    if (entri.empty()) return vonis + ZupBahasa::T("Campuran sudah pas di semua daerah. Simpan setelan.");
    std::string s = vonis;
    for (size_t i = 0; i < entri.size(); ++i) s += (i ? " · " : "") + entri[i];
    return s;
}

// ---- formats ----------------------------------------------------------------

bool DynoSetelanUI::KomaDesimal() {
    // Ribu and Koma both ask here, which keeps the thousands mark and the decimal mark different
    // in every language.
    const int i = ZupBahasa::Index();
    return i == 0 || i == 3;
}

std::string DynoSetelanUI::Ribu(long long v) {
    const char pemisah = KomaDesimal() ? '.' : ',';
    std::string angka = std::to_string(v < 0 ? -v : v);
    std::string s;
    for (size_t i = 0; i < angka.size(); ++i) {
        // A mark goes in wherever the digits still to come are a multiple of three: 1234567 has 6
        // left after the 1 and 3 left after the 4. The sign is kept out of the string so that it
        // does not count as a digit.
        if (i > 0 && (angka.size() - i) % 3 == 0) s += pemisah;
        s += angka[i];
    }
    return v < 0 ? "-" + s : s;
}

std::string DynoSetelanUI::Koma(double v, int desimal) {
    desimal = std::clamp(desimal, 0, 2);
    const double skala = desimal == 0 ? 1 : desimal == 1 ? 10 : 100;
    // Rounds once, on the scaled value, and cuts both parts from that integer so that a carry
    // reaches the whole part: 2.96 with one decimal becomes 30 and then 3 and 0. A value such as
    // -0.04 becomes 0 and loses its minus sign.
    const long long n = std::llround(std::nearbyint(v * skala));
    const long long utuh = std::llabs(n) / static_cast<long long>(skala);
    std::string s = (n < 0 ? "-" : "") + Ribu(utuh);
    if (desimal > 0) {
        char buf[8];
        // Pads with zeros to the number of decimals; without that, 2.05 would be written as 2 and
        // 5 instead of 2 and 05.
        std::snprintf(buf, sizeof buf, "%0*lld", desimal, std::llabs(n) % static_cast<long long>(skala));
        s += (KomaDesimal() ? "," : ".") + std::string(buf);
    }
    return s;
}

std::string DynoSetelanUI::Persen(double rasio) {
    // rasio is a factor where 1 means no change: 1.07 gives +7%, 0.95 gives -5%. Only the plus has
    // to be added, as to_string writes the minus.
    const int d = bulat((rasio - 1) * 100);
    return (d >= 1 ? "+" : "") + std::to_string(d) + "%";
}

std::string DynoSetelanUI::Bulat(double v) { return std::to_string(bulat(v)); }

std::string DynoSetelanUI::Kmj(float speed) { return Bulat(DynoManager::KeKmj(speed)); }

std::string DynoSetelanUI::Kecil(const std::string& satuan) { return " <size=55%>" + ZupBahasa::T(satuan) + "</size>"; }

std::string DynoSetelanUI::Jam(int detik) {
    // Negative time shows as 0:00. Minutes are not carried into hours, so 125 gives 2:05 and 3600
    // gives 60:00.
    detik = std::max(0, detik);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d", detik / 60, detik % 60);
    return buf;
}

std::string DynoSetelanUI::NilaiKenop(int k, int v, bool injeksi) {
    if (k == 3) return std::to_string(v) + "°";
    if (injeksi) {
        // Injection values are shown relative to the factory value, and each side has its own
        // scale, so KMin reads -20% and KMaks +20% even if the factory value is off centre. With a
        // factory value of 30 in a range of 20 to 50, 25 gives -10% and 40 gives +10%. The floor
        // of 1 avoids dividing by zero when a side has no room.
        const int f = Pabrik[k];
        const double p = v < f ? (v - f) / static_cast<double>(std::max(f - KMin[k], 1)) * 20
                               : (v - f) / static_cast<double>(std::max(KMaks[k] - f, 1)) * 20;
        const int d = bulat(p);
        return (d >= 1 ? "+" : "") + std::to_string(d) + "%";
    }
    if (k == 1) return ZupBahasa::T("klip") + " " + std::to_string(v);
    return "#" + std::to_string(v);
}

}  // namespace zup::game
