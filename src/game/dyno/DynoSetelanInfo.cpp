// The tuning computer's info card: what each knob, tile and the graph mean,
// and the guide that opens by itself the first time.
#include "game/dyno/DynoSetelanUI.h"
#include "game/engine/EngineTuningManager.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game {

// Knobs 0 to 2 set the fuel for low, middle and high rpm, and knob 3 sets the ignition timing. Any
// other index returns without touching the card, so an open card keeps its text.
void DynoSetelanUI::InfoKenop(int k) {
    if (k < 0 || k > 3) return;
    // The title depends on _injeksi as well as on k, and the injection text below reuses it as its
    // {0}, so the card's heading and its body name the knob alike.
    const std::string judul = ZupBahasa::T(Judul(k, _injeksi));
    std::string isi;
    // Timing is tested before _injeksi because its explanation is the same for carburettor and
    // injection bikes.
    if (k == 3) {
        isi = ZupBahasa::T("Waktu busi memercik, dalam derajat sebelum piston sampai atas.\nDimajuin (+) = ledakan lebih awal, "
                           "tenaga naik. Kebanyakan = NGELITIK: mesin bunyi kelitik, tenaga malah turun dan mesin bisa "
                           "rusak.\nDimundurin (-) kebanyakan = LOYO, tenaga hilang.\nCari angka tertinggi yang masih AMAN.");
    } else if (_injeksi) {
        // The index k is within 0 to 2 here: the guard at the top limits it to 3 and the branch
        // above has taken 3. A further fuel knob would need an entry in this array.
        static const char* daerah[3] = {"rpm bawah / gas sedikit", "rpm tengah / gas setengah", "rpm atas / gas pol"};
        isi = ZupBahasa::F("Motor ini injeksi: bensin diatur peta ECU, bukan spuyer.\n{0} = semprotan bensin di {1}.\n+ = "
                           "bensin lebih banyak (campuran makin BASAH), - = lebih sedikit (makin KERING).\nLihat kotak di "
                           "bawah kenop: KERING > tambah, BASAH > kurangi, sampai PAS.",
                           judul, ZupBahasa::T(daerah[k]));
    } else if (k == 0) {
        isi = ZupBahasa::T("Spuyer kecil di karburator: ngatur bensin waktu gas dibuka sedikit (0 sampai 1/4), rpm "
                           "bawah.\nAngka makin besar = lubang makin besar = bensin lebih banyak (BASAH).\nKERING > besarin, "
                           "BASAH > kecilin. Ngaruh ke tarikan awal & stasioner.");
    } else if (k == 1) {
        isi = ZupBahasa::T("Posisi klip di jarum skep karburator: ngatur bensin waktu gas setengah (1/4 sampai 3/4), rpm "
                           "tengah.\nKlip 1 = paling kering, klip 5 = paling basah.\nKERING > naikin klip, BASAH > turunin. "
                           "Ngaruh ke tarikan tengah.");
    } else {
        isi = ZupBahasa::T("Spuyer besar di karburator: ngatur bensin waktu gas pol (3/4 sampai penuh), rpm atas.\nAngka "
                           "makin besar = bensin lebih banyak (BASAH).\nKERING > besarin, BASAH > kecilin. Paling ngaruh ke "
                           "top speed.");
    }
    // The false asks for the small card. Of the texts in these methods, only the guide needs the
    // large one.
    TampilInfo(judul, isi, false);
}

// The text is put together line by line from the current figures, so it has to be built anew each
// time the card opens. The lines on the player's own mix are left out for a standard engine, which
// has none.
std::string DynoSetelanUI::InfoTopSpeed() {
    std::string s = ZupBahasa::T("Kecepatan paling tinggi motor ini di speedometer, kalau setelan yang lagi ditarik disimpan.");
    s += "\n" + ZupBahasa::F("Motor standar: <b>{0} km/j</b>", Kmj(_base));
    if (_status != DynoManager::Status::Standar) {
        EngineTuningManager* m = EngineTuningManager::Instance.get();
        // Without a manager the standard speed stands in, so the two figures below are still
        // worked out from a usable number.
        const float tanpa = m ? m->HitungSpeedTanpaDyno(_motorID) : _base;
        // The same formula is run with score 0 and score 100, which gives the two ends of what
        // tuning can do for the mix now fitted.
        s += "\n" + ZupBahasa::F("Racikan kamu sekarang: belum disetel {0} · setelan pas <color=#3EE07A>{1}</color> km/j",
                                 Kmj(DynoManager::SpeedDenganSkor(tanpa, _base, 0)),
                                 Kmj(DynoManager::SpeedDenganSkor(tanpa, _base, 100)));
    }
    s += "\n" + ZupBahasa::F("Racikan terbaik (semua part cocok): {0} km/j", Kmj(_racikMaks));
    s += "\n" + ZupBahasa::F("Racikan terbaik + setelan dyno PAS: <color=#3EE07A><b>{0} km/j</b></color>", Kmj(_maks));
    // This describes what SegarkanAngka draws: the white mark sits at _base / _maks on the bar,
    // and the number turns green once the speed passes _racikMaks. Change both places together.
    s += "\n" + ZupBahasa::T("Garis putih di bar = standar. Angka hijau = sudah melewati racikan terbaik.");
    if (_bikeManual) s += "\n" + ZupBahasa::T("Motor manual: gear ratio yang diubah ikut menggeser top speed.");
    return s;
}

void DynoSetelanUI::InfoAngka(int k) {
    // The order must match the tiles in Bangun, where tile i calls InfoAngka(i); swapping two
    // entries in one place would open the wrong explanation.
    static const char* judul[6] = {"TOP SPEED", "AKSELERASI", "TENAGA RODA", "TORSI", "SETELAN", "KONDISI MESIN"};
    // This guard also keeps judul[k] inside the array, and it leaves 5 as the one value that
    // reaches the default branch.
    if (k < 0 || k > 5) return;
    std::string isi;
    switch (k) {
        case 0: isi = InfoTopSpeed(); break;
        case 1:
            isi = ZupBahasa::T("Seberapa cepat motor ngejar kecepatan, dibanding motor standar.\n0% = sama dengan standar, "
                               "+10% = 10% lebih cepat ngisi.");
            break;
        case 2:
            isi = ZupBahasa::T("Tenaga paling besar yang sampai ke roda belakang, dibanding mesin standar.\n0% = sama, +20% = "
                               "20% lebih kuat, -10% = lebih lemah.\nAngka rpm = di putaran mesin berapa tenaga paling besar "
                               "keluar.");
            break;
        case 3:
            isi = ZupBahasa::T("Torsi = daya dorong mesin. Torsi besar = tarikan terasa enteng & cepat lepas dari "
                               "diam.\nDibanding mesin standar, sama seperti tenaga.");
            break;
        case 4:
            // Both percentages come from PengaliBonus, at score 0 and score 100, instead of being
            // written into the text. The SETELAN tile uses the same function, so card and tile
            // agree when the formula changes.
            isi = ZupBahasa::F("Nilai setelan yang SUDAH DISIMPAN (0-100%).\nHabis racikan berubah, tenaga tambahan dari "
                               "racikan cuma keluar {0}% sampai disetel di dyno.\nSetelan makin pas = makin kencang. PAS (hijau "
                               "semua) = tenaga racikan keluar {1}%, top speed melewati racikan terbaik.\nTarik dulu, ubah "
                               "kenop, lalu SIMPAN.",
                               static_cast<int>(Mathf::roundHalfEven(DynoManager::PengaliBonus(0) * 100)),
                               static_cast<int>(Mathf::roundHalfEven(DynoManager::PengaliBonus(100) * 100)));
            break;
        default:
            isi = ZupBahasa::T("Kesehatan racikan mesin. Part BAD (tidak cocok sama resep motor ini) bikin mesin ngeden atau "
                               "overheat.\nGanti part-nya di RACIKAN. Setelan dyno tidak bisa nutupin part BAD.");
    }
    TampilInfo(ZupBahasa::T(judul[k]), isi, false);
}

// The text repeats facts held in the drawing code: the colour codes equal GDk and GNm, the band
// from 12,8 to 13,2 is the one GambarLatar paints, and the axis labels start at 3. Whoever changes
// one of those must change this text too.
void DynoSetelanUI::InfoGrafik() {
    TampilInfo(ZupBahasa::T("CARA BACA GRAFIK"),
               ZupBahasa::T("Kiri ke kanan = putaran mesin (rpm) naik dari 3.000 sampai limiter.\n<color=#FF6A1F>Garis "
                            "oranye</color> = tenaga, <color=#3EE0B0>garis hijau</color> = torsi. Makin tinggi makin "
                            "kuat.\nGaris putih di bawah = AFR (campuran udara : bensin). Pita hijau 12,8-13,2 = pas. Di atas "
                            "pita = KERING (kurang bensin), di bawah = BASAH (kebanyakan bensin).\nGaris abu-abu putus-putus = "
                            "tarikan pembanding (ketuk baris di daftar)."),
               false);
}

// The guide is one main block plus sections appended after it. Its numbers are typed into the
// text, such as 97% for PAS, which SegarkanKepala and SegarkanDaftar test for in code, so a
// changed threshold has to be carried over by hand.
void DynoSetelanUI::TampilPanduan() {
    std::string isi = ZupBahasa::T(
        "<b>CARA PAKAI</b>\n1. Tekan <b>TARIK</b>: motor digas penuh di atas roller, grafik tenaga muncul. Tahan tombolnya "
        "= gas terus mentok di limiter: mesin panas, kalau sudah merah tapi tetap ditahan = mesin JEBOL.\n2. Lihat kotak di "
        "bawah tiap kenop: <color=#3EE07A>HIJAU = pas</color>, merah/kuning = perlu diubah. Ikuti saran "
        "<color=#FFB80D>Mekanik</color>.\n3. Ubah kenop pakai - / +, lalu TARIK lagi. Daftar kanan nyatat apa yang diubah "
        "dan hasilnya lebih kencang atau lebih loyo.\n4. Kalau sudah hijau dan tenaga paling tinggi, tekan <b>SIMPAN "
        "SETELAN</b>. Setelan dipakai di semua balapan.\n5. Racikan berubah = setelan harus diulang. Tiap racikan punya "
        "setelan pas sendiri.\n6. Racikan MONSTER (semua part BEST) + setelan PAS = <b>motormu MONSTER</b>. Belum PAS = "
        "setelan belum benar.\n\n<b>ARTI KATA</b>\nKERING = kurang bensin: mesin panas, tenaga drop.   BASAH = kebanyakan "
        "bensin: loyo, boros.\nNGELITIK = timing kemajuan: bunyi kelitik, tenaga turun.   LOYO = timing kemunduran.\n-20% = "
        "20% lebih lemah dari mesin standar, +15% = 15% lebih kuat.\nKetuk tanda <color=#5A9BFF>?</color> buat penjelasan "
        "tiap bagian. LIHAT MOTOR = layar ringkas, motor kelihatan.");
    // This section explains the dot meter under the knobs, which Bangun creates under the same
    // METER_JARAK switch. With the switch off, neither the meter nor its explanation appears.
    if (METER_JARAK)
        isi += "\n\n" + ZupBahasa::T("<b>METER & LANGKAH</b>\nGaris di bawah kenop: titik putih = hasil tarikan terakhir, hijau = "
                                     "PAS. Titik di kiri hijau = tekan +, di kanan hijau = tekan -. Kenop berbingkai kuning = "
                                     "yang disetel sekarang (gas atas dulu, lalu tengah, bawah, terakhir timing). Angka di "
                                     "daftar tarikan = nilai setelan, 97% ke atas = PAS.");
    isi += "\n\n" + ZupBahasa::T("<b>PAS, GAGAL & GAS POL</b>\nMONSTER & bonus dyno cuma keluar kalau KEEMPAT kenop hijau "
                                 "(PAS). 5x tarikan belum PAS berturut-turut = istirahat 2 menit, atau nonton iklan. Ketuk 2x "
                                 "TARIK = gas pol otomatis di limiter sampai mesin jebol (ketuk sekali lagi buat berhenti).");
    // The true picks the large card and lets the type shrink to 21, which this much text needs to
    // stay above the MENGERTI button.
    TampilInfo(ZupBahasa::T("PANDUAN KOMPUTER DYNO"), isi, true);
}

}  // namespace zup::game
