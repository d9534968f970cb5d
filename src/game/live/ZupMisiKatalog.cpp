/*
 * Holds the mission table and turns it into the shared mission records that callers receive. A row
 * gives a kind, a target, a coin reward and a rarity, while the wording is looked up by kind in a
 * second table. Katalog builds the records once and keeps them in static state, so later calls
 * hand out the same objects and only fill in icons that are still missing. Icons are learned from
 * the lists passed in, and a kind without one borrows from a related kind.
 */
#include "game/bengkel/ZupMotorkuData.h"
#include "game/live/ZupMisi.h"
#include "game/mount/TuntunMotor.h"
#include "game/race/BalapDirektur.h"
#include "game/race/ZupBalapSeru.h"

namespace zup::game {

using T = MissionType;
using R = MissionRarity;

// The unit of a target follows its kind: {"zup_jalan_3", 3000} is metres, {"zup_wheelie_10", 10}
// is seconds and {"zup_koin_500", 500000} is coins. The array size is part of the type, so adding
// a row means raising 48 here and in the header. A size larger than the rows would leave entries
// with a null id.
const std::array<ZupMisi::B, 48> ZupMisi::Daftar = {{
    {"zup_menang_1", T::Race_Win, 1, 250000, R::Common},
    {"zup_menang_2", T::Race_Win, 2, 500000, R::Rare},
    {"zup_menang_3", T::Race_Win, 3, 800000, R::Epic},
    {"zup_balap_2", T::Race_Complete, 2, 200000, R::Common},
    {"zup_balap_3", T::Race_Complete, 3, 300000, R::Common},
    {"zup_balap_5", T::Race_Complete, 5, 500000, R::Rare},
    {"zup_wheelie_10", T::Wheelie_Count, 10, 100000, R::Common},
    {"zup_wheelie_20", T::Wheelie_Count, 20, 200000, R::Common},
    {"zup_wheelie_40", T::Wheelie_Count, 40, 350000, R::Rare},
    {"zup_burnout_5", T::Burnout_Count, 5, 75000, R::Common},
    {"zup_burnout_10", T::Burnout_Count, 10, 150000, R::Common},
    {"zup_burnout_20", T::Burnout_Count, 20, 250000, R::Rare},
    {"zup_ngebut_80", T::TopSpeed_Reach, 80, 100000, R::Common},
    {"zup_ngebut_100", T::TopSpeed_Reach, 100, 150000, R::Common},
    {"zup_ngebut_120", T::TopSpeed_Reach, 120, 250000, R::Rare},
    {"zup_cobapart_5", T::Modif_Part, 5, 50000, R::Common},
    {"zup_cobapart_10", T::Modif_Part, 10, 100000, R::Common},
    {"zup_jalan_3", T::Distance_Travel, 3000, 150000, R::Common},
    {"zup_jalan_6", T::Distance_Travel, 6000, 300000, R::Common},
    {"zup_jalan_10", T::Distance_Travel, 10000, 450000, R::Rare},
    {"zup_koin_500", T::Collect_Coin, 500000, 150000, R::Common},
    {"zup_koin_1jt", T::Collect_Coin, 1000000, 300000, R::Common},
    {"zup_koin_2jt", T::Collect_Coin, 2000000, 500000, R::Rare},
    {"zup_iklan_2", T::Watch_Ad, 2, 200000, R::Common},
    {"zup_iklan_3", T::Watch_Ad, 3, 300000, R::Common},
    {"zup_iklan_5", T::Watch_Ad, 5, 500000, R::Rare},
    {"zup_garasi_3", T::Visit_Garage, 3, 50000, R::Common},
    {"zup_garasi_6", T::Visit_Garage, 6, 100000, R::Common},
    {"zup_gaya_2", T::Customize_Avatar, 2, 75000, R::Common},
    {"zup_gaya_4", T::Customize_Avatar, 4, 150000, R::Common},
    {"zup_start_1", T::Start_Sempurna, 1, 200000, R::Common},
    {"zup_start_2", T::Start_Sempurna, 2, 400000, R::Rare},
    {"zup_mulus_1", T::Finish_Tanpa_Jatuh, 1, 200000, R::Common},
    {"zup_mulus_2", T::Finish_Tanpa_Jatuh, 2, 400000, R::Rare},
    {"zup_podium_1", T::Naik_Podium, 1, 200000, R::Common},
    {"zup_podium_2", T::Naik_Podium, 2, 400000, R::Rare},
    {"zup_sulit_1", T::Menang_Sulit, 1, 600000, R::Epic},
    {"zup_fotofinish", T::Foto_Finish, 1, 150000, R::Common},
    {"zup_mabar_5", T::Main_Mabar, 5, 150000, R::Common},
    {"zup_mabar_10", T::Main_Mabar, 10, 300000, R::Common},
    {"zup_mabar_20", T::Main_Mabar, 20, 500000, R::Rare},
    {"zup_tuntun_30", T::Tuntun_Motor, 30, 100000, R::Common},
    {"zup_tuntun_60", T::Tuntun_Motor, 60, 200000, R::Common},
    {"zup_motorku_1", T::Motorku_Keluarin, 1, 100000, R::Common},
    {"zup_bengkel_5", T::Bengkel_Pasang, 5, 150000, R::Common},
    {"zup_bengkel_15", T::Bengkel_Pasang, 15, 300000, R::Rare},
    {"zup_fotohd_1", T::Foto_HD, 1, 100000, R::Common},
    {"zup_fotohd_2", T::Foto_HD, 2, 200000, R::Common},
}};

namespace {

// Here kode is the kind's own spelling, while nama and desk are shown to the player. The {0} in
// desk stands for the target and is still unfilled when Katalog copies the text.
struct Teks {
    const char* kode;
    const char* nama;
    const char* desk;
};

// By kind, in the kinds' order; the two never-offered kinds have no texts.
constexpr std::array<Teks, JUMLAH_MISSION_TYPE> kTeks = {{
    {"Race_Win", "Menang Balap", "Juara 1 di balap {0} kali"},
    {"Race_Complete", "Ikut Balap", "Balap sampai finish {0} kali"},
    {"Wheelie_Count", "Wheelie", "Wheelie total {0} detik"},
    {"Burnout_Count", "Burnout", "Burnout total {0} detik"},
    {"TopSpeed_Reach", "Ngebut", "Tembus kecepatan {0} km/j"},
    {"Modif_Part", "Coba Part", "Coba {0} part di garasi"},
    {"Modif_Motor", "", ""},
    {"Distance_Travel", "Touring", "Jalan sejauh {0:N0} meter"},
    {"Collect_Coin", "Kumpulin Koin", "Kumpulin {0:N0} koin"},
    {"Watch_Ad", "Nonton Iklan", "Nonton {0} iklan hadiah"},
    {"Login_Streak", "", ""},
    {"Visit_Garage", "Lihat Motor", "Lihat {0} motor di garasi"},
    {"Customize_Avatar", "Ganti Gaya", "Ganti {0} item karakter"},
    {"Start_Sempurna", "Start Sempurna", "Dapet START SEMPURNA {0} kali"},
    {"Finish_Tanpa_Jatuh", "Balap Mulus", "Finish balap tanpa jatuh {0} kali"},
    {"Naik_Podium", "Naik Podium", "Finish 3 besar di balap 1 lawan 4, {0} kali"},
    {"Menang_Sulit", "Jagoan", "Menang lawan tingkat SULIT {0} kali"},
    {"Foto_Finish", "Foto Finish", "Simpan {0} foto finish ke galeri"},
    {"Main_Mabar", "Mabar", "Main mabar {0} menit"},
    {"Tuntun_Motor", "Dorong Motor", "Tuntun motor sejauh {0} meter"},
    {"Motorku_Keluarin", "Motor Ku", "Keluarin {0} motor lewat MOTOR KU"},
    {"Bengkel_Pasang", "Bengkel Ku", "Pasang {0} potongan di Bengkel Ku"},
    {"Foto_HD", "Fotografer", "Jepret {0} Foto HD"},
}};

// The range check lets a number that is no known kind, such as -1, yield three empty strings
// instead of reading outside kTeks. The fallback is static because a reference to it is returned.
const Teks& teksDari(MissionType t) {
    const int i = int(t);
    static const Teks kosong{"", "", ""};
    return i >= 0 && i < JUMLAH_MISSION_TYPE ? kTeks[size_t(i)] : kosong;
}

}  // namespace

const char* NamaTipe(MissionType t) { return teksDari(t).kode; }
const char* ZupMisi::NamaMisi(MissionType t) { return teksDari(t).nama; }
const char* ZupMisi::DeskMisi(MissionType t) { return teksDari(t).desk; }

// Runs in three passes whose order matters: learn icons from the given list, build the records if
// there are none, then hand icons to records without one. Building touches no icon, so a first
// call with an empty list gives records whose icon is still null, and a later call with icons
// completes those same records.
std::vector<std::shared_ptr<DailyMissionData>> ZupMisi::Katalog(
    const std::vector<std::shared_ptr<DailyMissionData>>& lama) {
    for (const auto& d : lama) {
        if (!d || !d->missionIcon) continue;
        // The first icon seen for a kind stays; later lists do not replace it. The very first icon
        // of all also becomes the last resort for kinds that find nothing else.
        if (!_ikon.count(d->missionType)) _ikon[d->missionType] = d->missionIcon;
        if (!_ikonApaAja) _ikonApaAja = d->missionIcon;
    }
    if (_katalog.empty() || !_katalog.front()) {
        _katalog.clear();
        for (const B& b : Daftar) {
            auto d = std::make_shared<DailyMissionData>();
            d->missionID = b.id;
            d->missionName = NamaMisi(b.tipe);
            d->missionDescription = DeskMisi(b.tipe);
            d->missionType = b.tipe;
            d->rarity = b.langka;
            d->targetValue = b.target;
            d->rewards = {RewardData{RewardType::Coin, b.hadiah, ""}};
            _katalog.push_back(std::move(d));
        }
    }
    for (const auto& d : _katalog) {
        // A record that already has an icon is skipped, even if that icon was borrowed, so a
        // picture does not change between calls.
        if (d->missionIcon) continue;
        auto it = _ikon.find(d->missionType);
        // Tries the kind's own icon, then its lender's, then the last resort. Menang_Sulit without
        // an icon takes the one of Race_Win, and if that is unknown too, _ikonApaAja, which may be
        // null.
        if (it == _ikon.end()) it = _ikon.find(IkonDari(d->missionType));
        d->missionIcon = it != _ikon.end() ? it->second : _ikonApaAja;
    }
    // The vector is a copy but its pointers are shared: a change to a record shows in every list
    // returned so far.
    return _katalog;
}

// Kinds not named here fall to the default and may be drawn, so a new kind that depends on a
// feature switch needs its own case.
bool ZupMisi::Bisa(MissionType t) {
    switch (t) {
        case T::Modif_Motor:
        case T::Login_Streak: return false;
        case T::Start_Sempurna: return BalapDirektur::FITUR_AKTIF && BalapDirektur::pakaiStartSempurna;
        case T::Menang_Sulit: return BalapDirektur::FITUR_AKTIF;
        case T::Foto_Finish: return ZupBalapSeru::FITUR_AKTIF && ZupBalapSeru::FOTO_AKTIF;
        case T::Tuntun_Motor: return TuntunMotor::FITUR_AKTIF;
        // With no entry or a single one the mission is withheld; from two on it may be drawn.
        case T::Motorku_Keluarin: return ZupMotorkuData::Daftar().size() > 1;
        default: return true;
    }
}

// One step only: each lender named here maps to itself, so Katalog needs a single extra lookup and
// no loop.
MissionType ZupMisi::IkonDari(MissionType t) {
    switch (t) {
        case T::Start_Sempurna:
        case T::Naik_Podium:
        case T::Menang_Sulit: return T::Race_Win;
        case T::Finish_Tanpa_Jatuh:
        case T::Foto_Finish: return T::Race_Complete;
        case T::Main_Mabar:
        case T::Tuntun_Motor: return T::Distance_Travel;
        case T::Motorku_Keluarin: return T::Visit_Garage;
        case T::Bengkel_Pasang: return T::Modif_Part;
        case T::Foto_HD: return T::Customize_Avatar;
        default: return t;
    }
}

}  // namespace zup::game
