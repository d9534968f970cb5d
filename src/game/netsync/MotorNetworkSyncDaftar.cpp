// The modification list of MotorNetworkSync: its writer, its full reader and
// the readers of late entries.
#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/TrondolBerkas.h"
#include "game/chassis/TrondolGameplayLoader.h"
#include "game/pillion/BarangBonceng.h"
#include "game/decor/BungkusLakban.h"
#include "game/economy/ZupPremiumSewa.h"
#include "game/fitment/BushingSetelan.h"
#include "game/fitment/FitmentLoader.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/netsync/MotorNetworkSync.h"
#include "game/netsync/NetsyncDaftar.h"
#include "game/online/PenjagaRPC.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/KunciCat.h"
#include "game/paint/MotorColorLoader.h"
#include "game/pose/SteeringLoader.h"
#include "game/ride/BikeNetworkSetup.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/StringUtil.h"

namespace zup::game {
namespace {

// Empty fields are kept, so positions stay fixed: "1||3" gives "1", "" and "3", and an empty text
// gives one empty field. The callers' size checks therefore count positions, not filled values.
std::vector<std::string> pecahField(const std::string& s) {
    std::vector<std::string> out;
    size_t awal = 0;
    while (true) {
        const size_t p = s.find('|', awal);
        out.push_back(s.substr(awal, p == std::string::npos ? std::string::npos : p - awal));
        if (p == std::string::npos) return out;
        awal = p + 1;
    }
}

// A text of blanks alone gives an empty string. Past that test a non-blank character exists, so
// the second search cannot fail.
std::string rapikan(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool awalan(const std::string& s, std::string_view a) { return s.size() >= a.size() && s.compare(0, a.size(), a) == 0; }

}  // namespace

// "1,5" that fails as written is read again as "1.5". "1.234,5" turns into "1.234.5", fails both
// times and gives 0 with a warning. An empty text gives 0 without one, so a caller cannot tell a
// missing number from a real zero.
float MotorNetworkSync::ParseF(const std::string& teks) {
    if (teks.empty()) return 0;
    if (auto v = NumberParse::parseFloat(teks, Culture::invariant(), NumberStyle::Float)) return *v;
    std::string titik = teks;
    std::replace(titik.begin(), titik.end(), ',', '.');
    if (auto v = NumberParse::parseFloat(titik, Culture::invariant(), NumberStyle::Float)) return *v;
    Log::warning("[SYNC] ParseF gagal parse '" + teks + "' → fallback 0");
    return 0;
}

// "0.1|0.2|0" is enough and leaves side at 0 and the flag off; "0.1|0.2|0|0.05|1" fills all five.
// A field that is there but unreadable becomes 0 through ParseF and does not refuse the value.
std::optional<MotorNetworkSync::Height> MotorNetworkSync::BacaHeight(const std::string& nilai) {
    const auto f = pecahField(nilai);
    if (f.size() < 3) return std::nullopt;
    Height h;
    h.front = ParseF(f[0]);
    h.rear = ParseF(f[1]);
    h.mount = ParseF(f[2]);
    h.side = f.size() >= 4 ? ParseF(f[3]) : 0.0f;
    h.pas = f.size() >= 5 && rapikan(f[4]) == "1";
    return h;
}

std::optional<std::array<float, 6>> MotorNetworkSync::BacaEnam(const std::string& nilai) {
    const auto f = pecahField(nilai);
    // Fewer than six fields refuse the whole value, so a receiver is not handed a half-filled
    // array. Fields after the sixth are ignored.
    if (f.size() < 6) return std::nullopt;
    std::array<float, 6> v{};
    for (size_t i = 0; i < 6; ++i) v[i] = ParseF(f[i]);
    return v;
}

// Slots whose part may still change after the full list was applied; ProsesBoncengSusulan passes
// over all others. The pillion slots count only while BarangBonceng::Aktif is on.
bool MotorNetworkSync::SlotRuntime(MotorPartType tipe) {
    switch (tipe) {
    case MotorPartType::BoncengVelg:
    case MotorPartType::BoncengSilincer:
    case MotorPartType::BoncengShock:
    case MotorPartType::BoncengCakram:
    case MotorPartType::BoncengBarang: return BarangBonceng::Aktif;
    case MotorPartType::JokSemua:
    case MotorPartType::BenderaSpion:
    case MotorPartType::Boshing:
    case MotorPartType::BushingDepan:
    case MotorPartType::BungkusLakban: return true;
    default: return false;
    }
}

// "A:1||||B:2" gives two entries, the empty piece between them being dropped. An entry may hold
// single "|" marks, but a "||" inside its value would split it in two here. The last round sets
// awal past the end, which ends the loop for an empty text as well.
std::vector<std::string> MotorNetworkSync::Pecah(const std::string& joined) {
    std::vector<std::string> out;
    size_t awal = 0;
    while (awal <= joined.size()) {
        size_t akhir = joined.find("||", awal);
        if (akhir == std::string::npos) akhir = joined.size();
        if (akhir > awal) out.push_back(joined.substr(awal, akhir - awal));
        awal = akhir + 2;
    }
    return out;
}

bool MotorNetworkSync::DaftarMuat(const std::vector<std::string>& daftar, std::string_view konteks) {
    // Measures the list as if joined, with two bytes for each "||": three entries of 10 bytes
    // count 34. Lists that come as an array and lists cut from a joined text are thus held to the
    // same limit, and one exactly at the limit passes.
    size_t bytes = daftar.empty() ? 0 : (daftar.size() - 1) * 2;
    for (const auto& e : daftar) bytes += e.size();
    if (bytes <= kDaftarBytesMaks && daftar.size() <= kDaftarEntriMaks) return true;
    PenjagaRPC::Tolak(konteks, "daftar modif " + std::to_string(daftar.size()) + " entri, " + std::to_string(bytes) +
                                   " byte (batas " + std::to_string(kDaftarEntriMaks) + " entri, " +
                                   std::to_string(kDaftarBytesMaks) + " byte)");
    return false;
}

// What goes first is decided by the order in which BuildModData() writes: the entries at the end,
// the settings families, are lost before the parts at the front.
size_t MotorNetworkSync::PangkasDaftar(std::vector<std::string>& daftar) {
    size_t bytes = daftar.empty() ? 0 : (daftar.size() - 1) * 2;
    for (const auto& e : daftar) bytes += e.size();
    size_t buang = 0;
    while (!daftar.empty() && (bytes > kDaftarBytesMaks || daftar.size() > kDaftarEntriMaks)) {
        // An entry takes its separator with it, except the last one left, which has none. Three
        // entries of 10 bytes go from 34 to 22, then 10, then 0, so the unsigned total does not
        // wrap.
        bytes -= daftar.back().size() + (daftar.size() > 1 ? 2 : 0);
        daftar.pop_back();
        ++buang;
    }
    return buang;
}

// None means there is no part manager. With one, the list is not empty, because entries such as
// PARGOY are written whether the setting is on or off.
std::optional<std::vector<std::string>> MotorNetworkSync::BuildModData() const {
    const MotorModManager* mm = manager();
    if (!mm) return std::nullopt;
    const std::string& id = mm->motorIDString;
    const PreferenceStore& prefs = PreferenceStore::shared();
    std::vector<std::string> e;
    // 1. Parts, slot by slot.
    for (const ModSlot& s : mm->modSlots) {
        const std::string kunci = id + "_" + std::string(NamaTipe(s.partType));
        // The key's presence decides, not its content: a slot saved as empty gives no entry and
        // does not go back to the default part.
        const std::string nilai = prefs.hasKey(kunci) ? prefs.getString(kunci) : s.defaultPartID;
        if (!nilai.empty()) e.push_back(std::string(NamaTipe(s.partType)) + ":" + nilai);
    }
    // 2-4. Liveries in use, colours, finishes.
    NetsyncDaftar::EntriLivery(mm, e);
    for (PaintType t : SemuaPaintType())
        if (const std::string k = KunciCat::Warna(id, t); prefs.hasKey(k))
            e.push_back("COLOR_" + std::string(NamaPaintType(t)) + ":" + prefs.getString(k));
    for (PaintType t : SemuaPaintType())
        if (const std::string k = KunciCat::Finish(id, t); prefs.hasKey(k))
            e.push_back("FINISH_" + std::string(NamaPaintType(t)) + ":" + std::to_string(prefs.getInt(k)));
    // 5-9. Body style, ride height, tyre and rim scale, tyre thickness.
    if (auto t = TrondolBerkas::TeksRoom(id)) e.push_back("TRONDOL:" + *t);
    e.push_back(MotorHeightNet::EntriHeight(id));
    e.push_back(NetsyncDaftar::EntriVelg("VELGW", id));
    e.push_back(NetsyncDaftar::EntriVelg("VELGWV", id));
    e.push_back(NetsyncDaftar::EntriBanTebal(id));
    // 10-13. Body bounce, grip offset, lifted pose.
    const bool pargoy = NetsyncDaftar::Premium3Owned() && prefs.getInt("MOUNTINGPARGOY_ON", 0) == 1;
    // The off state is sent as well, so that the receiver is told to switch it off; the settings
    // follow only when it is on.
    e.push_back(pargoy ? "PARGOY:1" : "PARGOY:0");
    if (pargoy) e.push_back(NetsyncDaftar::EntriPargoySet(id));
    e.push_back(NetsyncDaftar::EntriSteer(id));
    e.push_back(MotorHeightNet::EntriFly(gameObject()));
    // 14-20. The settings families.
    NetsyncDaftar::EntriSetelan(id, e);
    // The hook takes a changeable bike although this method is const, hence the cast. Being
    // written last, this entry is the first that PangkasDaftar() drops.
    if (const auto& f = kait().dataBonceng)
        if (auto t = f(const_cast<GameObject&>(gameObject())); t && !t->empty()) e.push_back("BONCENGSET:" + *t);
    return e;
}

void MotorNetworkSync::ProcessModData(const std::vector<std::string>& data) {
    if (_rpcReceived) return;
    // Set before any entry is applied, so that a list reaching this component during the work is
    // not applied in full a second time.
    _rpcReceived = true;
    MotorModManager* mm = manager();
    if (!mm) {
        Log::error("[RPC-RECV] MotorModManager NULL di " + gameObject().name() + "! Data gagal diproses!");
        // Nothing was applied, so the flag is taken back and a later list may try again.
        _rpcReceived = false;
        return;
    }
    mm->rpcSudahDiterima = true;
    {
        BikeNetView* v = view();
        Log::info("[SYNC] Daftar modif " + namaAktor(v ? v->ownerActor() : 0) + " diterapkan ke " + mm->motorIDString +
                  " (" + std::to_string(data.size()) + " entri): " + StringUtil::join(data, "||"));
    }
    pendingColors.clear();
    pendingFinish.clear();
    std::set<LiveryType> aktif;
    GameObject& bike = gameObject();
    for (const std::string& entri : data) {
        // The split is at the first colon, so a value may contain more of them. Entries without a
        // colon are skipped.
        const size_t c = entri.find(':');
        if (c == std::string::npos) continue;
        const std::string key = entri.substr(0, c), value = entri.substr(c + 1);
        if (awalan(key, "LIVERY_")) {
            const std::string nama = key.substr(7);
            if (auto t = LiveryDariNama(nama)) {
                // "NONE" marks a livery type that is not in use; leaving it out of aktif keeps it
                // out of the picture pull below.
                if (value != "NONE") aktif.insert(*t);
            } else {
                Log::warning("[LIVERY-PROC] Enum parse GAGAL untuk '" + nama + "'!");
            }
        } else if (awalan(key, "COLOR_")) {
            pendingColors.emplace_back(key.substr(6), value);
        } else if (awalan(key, "FINISH_")) {
            pendingFinish.emplace_back(key.substr(7), value);
        } else if (key == "TRONDOL") {
            if (auto* l = bike.getComponent<TrondolGameplayLoader>()) l->ApplyTrondolFromNetwork(value);
        } else if (key == "PARGOY") {
            if (kait().pargoy) kait().pargoy(bike, value == "1");
        } else if (key == "PARGOYSET") {
            // Four fields are needed, three numbers and a flag, where anything but exactly "1"
            // means off. A shorter value is ignored as a whole.
            const auto f = pecahField(value);
            if (f.size() >= 4 && kait().pargoySetelan)
                kait().pargoySetelan(bike, ParseF(f[0]), ParseF(f[1]), ParseF(f[2]), f[3] == "1");
        } else if (key == "HEIGHT") {
            auto* adj = bike.getComponent<MotorHeightAdjuster>();
            if (auto h = BacaHeight(value); h && adj) adj->ApplyFromNetwork(h->front, h->rear, h->mount, h->side, h->pas);
        } else if (key == "VELGW" || key == "VELGWV") {
            // Both entries have the same six-number form, and the key alone picks the tyre or the
            // rim receiver.
            const auto& terima = key == "VELGW" ? kait().velgBan : kait().velgRim;
            if (auto v = BacaEnam(value); v && terima) terima(bike, *v);
        } else if (key == "BANTEBAL") {
            const auto f = pecahField(value);
            if (f.size() >= 2 && kait().banTebal) kait().banTebal(bike, ParseF(f[0]), ParseF(f[1]));
        } else if (key == "STEER") {
            const auto f = pecahField(value);
            SteeringLoader* s = bike.getComponent<SteeringLoader>();
            // The loader may sit on a child object, so the children are searched when the bike
            // itself has none.
            if (!s) s = bike.getComponentInChildren<SteeringLoader>(true);
            if (f.size() >= 2 && s) s->ApplyFromNetwork(ParseF(f[0]), ParseF(f[1]));
        } else if (key == "FLY") {
            if (auto* adj = bike.getComponent<MotorHeightAdjuster>()) adj->SetFlyFromNetwork(value == "1");
        } else if (key == "PADDOCKSET") {
            PaddockSetelan::TerimaJaringan(&bike, value);
        } else if (key == "BUSHSET") {
            BushingSetelan::TerimaJaringan(&bike, value);
        } else if (key == "LAKBANSET") {
            BungkusLakban::TerimaJaringan(&bike, value);
        } else if (key == "UBSET" || key == "VELGORI" || key == "JERIGEN") {
            if (auto it = kait().terimaJaringan.find(key); it != kait().terimaJaringan.end() && it->second)
                it->second(bike, value);
        } else if (key == "BONCENGSET") {
            // Noted even if no receiver is set, because ProsesBoncengSusulan compares later cargo
            // texts with it.
            _tokenBoncengTerakhir = value;
            if (auto it = kait().terimaJaringan.find(key); it != kait().terimaJaringan.end() && it->second)
                it->second(bike, value);
        } else if (auto tipe = TipeDariNama(key)) {
            // The part is noted so that a late list naming the same one does not equip it again. A
            // key that matches neither an entry above nor a part type is ignored, so unknown
            // entries do no harm to the rest of the list.
            if (SlotRuntime(*tipe)) _boncengTerpasang[*tipe] = value;
            mm->EquipPartByIDFromNetwork(*tipe, value);
        }
    }
    // Rims are scaled from the equipped tyres, so this has to wait until the loop has gone through
    // all part entries, whatever their order.
    mm->RescaleRimsFromEquippedTires();
    if (auto* f = bike.getComponent<FitmentLoader>()) f->ApplyFitment();
    // Readers of families this component does not know yet take the same list.
    if (!BikeNetworkSetup::kait().bacaDataModif.empty()) {
        const std::string joined = StringUtil::join(data, "||");
        for (const auto& baca : BikeNetworkSetup::kait().bacaDataModif)
            if (baca) baca(bike, joined);
    }
    if (!pendingColors.empty() || !pendingFinish.empty()) startRoutine(ApplyPendingColors());
    // Kept for LiveryAktif(); the routines below get their own copies of the set, as they run on
    // after this method returns.
    liveryAktif_ = aktif;
    startRoutine(DelayedLiveryCleanup(aktif));
    // The flag lets the pull start once per component, and only when at least one livery is in
    // use.
    if (!milikSaya() && !aktif.empty() && !_liveryPullStarted) {
        _liveryPullStarted = true;
        startRoutine(PullMissingLiveryTextures(aktif));
    }
}

Routine MotorNetworkSync::ApplyPendingColors() {
    MotorColorLoader* loader = gameObject().getComponent<MotorColorLoader>();
    if (!loader) {
        Log::error("[COLOR-APPLY] MotorColorLoader TIDAK ADA di " + gameObject().name() + "!");
        co_return;
    }
    // The loader may be gone by the end of the wait, so it is held as a Ref and tested before use.
    Ref<MotorColorLoader> ref = loader;
    co_await waitSeconds(_wait02);
    if (!ref) co_return;
    // The entries are moved out and the member is cleared explicitly, as a moved-from vector is
    // not promised to be empty. A second run of this routine then finds nothing to repeat.
    const auto warna = std::move(pendingColors);
    pendingColors.clear();
    for (const auto& [zona, teks] : warna) ref->ApplyColorFromNetwork(zona, teks);
    const auto finish = std::move(pendingFinish);
    pendingFinish.clear();
    // A finish must read as a whole number; an entry that does not is skipped and the others still
    // apply.
    for (const auto& [zona, teks] : finish)
        if (auto n = NumberParse::parseInt32(teks)) ref->ApplyFinishFromNetwork(zona, *n);
    Log::info("[COLOR-APPLY] " + std::to_string(warna.size()) + " warna diterima untuk " + gameObject().name());
}

// Equips the changed run-time parts as it reads and holds the cargo text back until the loop ends,
// so the receiver finds the new parts in place even if BONCENGSET came first. Other entries of a
// late list are left alone.
void MotorNetworkSync::ProsesBoncengSusulan(const std::vector<std::string>* data) {
    MotorModManager* mm = manager();
    if (!data || !mm) return;
    std::optional<std::string> kargo;
    int dipasang = 0;
    for (const std::string& entri : *data) {
        const size_t c = entri.find(':');
        if (entri.empty() || c == std::string::npos || c == 0) continue;
        const std::string key = entri.substr(0, c), value = entri.substr(c + 1);
        if (key == "BONCENGSET") {
            kargo = value;
            continue;
        }
        const auto tipe = TipeDariNama(key);
        if (!tipe || !SlotRuntime(*tipe)) continue;
        if (auto it = _boncengTerpasang.find(*tipe); it != _boncengTerpasang.end() && it->second == value) continue;
        // A slot this bike does not have is passed over without being noted or counted, so it
        // cannot cause the cargo text to be applied again.
        if (!mm->SlotDari(*tipe)) continue;
        mm->EquipPartByIDFromNetwork(*tipe, value);
        _boncengTerpasang[*tipe] = value;
        ++dipasang;
    }
    if (!kargo) return;
    // The same text is applied again if a part was equipped in this call. With no new part and an
    // unchanged text there is nothing to do, which makes repeated lists cheap.
    if (dipasang == 0 && *kargo == _tokenBoncengTerakhir) return;
    _tokenBoncengTerakhir = *kargo;
    if (auto it = kait().terimaJaringan.find("BONCENGSET"); it != kait().terimaJaringan.end() && it->second)
        it->second(gameObject(), *kargo);
}

void MotorNetworkSync::ProsesLakbanSusulan(const std::vector<std::string>* data) {
    MotorModManager* mm = manager();
    if (!data || !BungkusLakban::Aktif || !mm) return;
    // Past this test the slot exists, which the loop relies on when it reads currentPartID.
    const ModSlot* slot = mm->SlotDari(MotorPartType::BungkusLakban);
    if (!slot) return;
    std::string json;
    bool dipasang = false;
    for (const std::string& entri : *data) {
        const size_t c = entri.find(':');
        if (entri.empty() || c == std::string::npos || c == 0) continue;
        const std::string key = entri.substr(0, c), value = entri.substr(c + 1);
        if (key == "LAKBANSET") {
            json = value;
        } else if (key == "BungkusLakban" && !value.empty() && value != mm->SlotDari(MotorPartType::BungkusLakban)->currentPartID) {
            // Equipped only when the id differs from the slot's current one, so a repeated list
            // does not rebuild the tape. An empty id does not remove it.
            mm->EquipPartByIDFromNetwork(MotorPartType::BungkusLakban, value);
            dipasang = true;
        }
    }
    // Settings are applied when their text is new or the part was just equipped. Without a
    // LAKBANSET entry the method ends here, though a changed part stays equipped.
    if (json.empty() || (!dipasang && json == _tokenLakbanTerakhir)) return;
    _tokenLakbanTerakhir = json;
    BungkusLakban::TerimaJaringan(&gameObject(), json);
}

}  // namespace zup::game
