// The seat packet: what the owner of a bike sends of its passengers, and how
// another player's copy reads it (repaired, never refused) and paces rebuilds.
#include <cmath>
#include <map>

#include "game/mount/BikeInteraction.h"
#include "game/pillion/BoncenganChar.h"
#include "game/pillion/BoncenganKursi.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

namespace zup::game {
namespace {

// A received number: anything but a finite float reads 0.
float angka(const JsonValue& o, const char* kunci) {
    const JsonValue* v = o.find(kunci);
    if (!v) return 0;
    const auto f = v->asFloat();
    return f && std::isfinite(*f) ? *f : 0.0f;
}

// Unlike angka, a bad value gives nullopt and not 0, so the caller can keep its default. The range
// is tested before the cast: 3000000000 yields nullopt and does not wrap to a negative number.
std::optional<int32_t> bulat(const JsonValue& o, const char* kunci) {
    const JsonValue* v = o.find(kunci);
    const auto x = v ? v->asInt64() : std::nullopt;
    if (!x || *x < INT32_MIN || *x > INT32_MAX) return std::nullopt;
    return int32_t(*x);
}

}  // namespace

std::string BoncenganKursi::Paket::KeJson() const {
    JsonWriter w;
    w.beginObject();
    w.key("v");
    w.writeInt(v);
    w.key("sm");
    w.writeFloat(sm);
    w.key("sn");
    w.writeFloat(sn);
    w.key("k");
    w.beginArray();
    for (const KursiNet& x : k) {
        w.beginObject();
        TulisKursi(w, {"i", "p", "m", "n", "s", "r"}, x.i, x.p, x.m, x.n, x.s, x.r);
        w.key("t");
        w.writeBool(x.t);
        w.endObject();
    }
    w.endArray();
    w.key("kode");
    w.beginArray();
    for (const std::string& c : kode) w.writeString(c);
    w.endArray();
    w.endObject();
    return w.take();
}

// An empty result means the bike has nothing to show. Otherwise each seat gets an entry, filled or
// not, because the reader takes the seat number from the position in the array.
std::string BoncenganKursi::BuatPaket() {
    if (!_data) _data = Muat(_motorID);
    if (!_data || !Boleh()) return {};
    Paket p;
    std::map<int, int32_t> kodeSlot;
    bool adaKode = false;
    for (int i = 0; i < JUMLAH; ++i) {
        const size_t u = size_t(i);
        const Kursi& k = _data->kursi[u];
        KursiNet n;
        n.p = k.pose;
        n.m = k.maju;
        n.n = k.naik;
        n.s = k.samping;
        n.r = k.putar;
        n.t = _penumpang[u] && _turun[u];
        const std::string kode = KodeKursi(i, true);
        if (!kode.empty()) {
            // Seats with the same slot share one code string. If seats 0 and 1 both use slot 2,
            // seat 0 stores the code at index 0, and seat 1 finds that entry and also gets i = 0.
            auto [it, baru] = kodeSlot.try_emplace(k.slot, int32_t(p.kode.size()));
            if (baru) p.kode.push_back(kode);
            n.i = it->second;
            adaKode = true;
        }
        p.k.push_back(n);
    }
    if (ATUR_SUPIR && SupirBoleh()) {
        p.sm = _data->supirMaju;
        p.sn = _data->supirNaik;
    }
    if (!adaKode && p.sm == 0 && p.sn == 0) return {};
    return p.KeJson();
}

// _kirimanLalu is an optional so that "nothing sent yet" differs from "sent empty": the first call
// sends even an empty text, and later calls send on a change.
void BoncenganKursi::KirimPaket() {
    BikeInteraction* b = _bike.get();
    if (!b) return;
    std::string teks = BuatPaket();
    if (_kirimanLalu && *_kirimanLalu == teks) return;
    _kirimanLalu = teks;
    b->SyncBoncengKursiToNetwork(teks);
}

void BoncenganKursi::KirimJaringan() {
    if (_garasi || Remote()) return;
    BikeInteraction* b = _bike.get();
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!b || !v || !v->connectedInRoom() || !v->isMine()) return;
    if (MABAR_4) {
        KirimPaket();
        return;
    }
    // The older single passenger: the first seated figure in main order speaks for the bike.
    std::string teks;
    if (FITUR_AKTIF && BoncenganChar::FITUR_AKTIF && _data) {
        for (int i : URUTAN_UTAMA) {
            // Empty seats and passengers who got off are passed over. The search ends at the first
            // seated one, even when its slot matches neither case below and the text stays empty.
            if (!_penumpang[size_t(i)] || _turun[size_t(i)]) continue;
            const int slot = _data->kursi[size_t(i)].slot;
            if (slot == 101) teks = "Boncengan1";
            else if (slot >= 1 && slot <= 3) teks = BoncenganChar::Kiriman(slot);
            break;
        }
    }
    if (_kirimanLalu && *_kirimanLalu == teks) return;
    _kirimanLalu = teks;
    b->SyncBoncenganEquipToNetwork(teks);
    b->SyncBoncenganStateToNetwork(0);
}

// Everything is read into locals and stored at the end, so an oversized text, broken JSON or a
// missing "k" array leaves the present passengers as they are. Empty text is valid and means
// default seats with no codes.
void BoncenganKursi::TerimaPaket(const std::string& teks) {
    if (!Remote() || !_siap || teks.size() > MAKS_PAKET) return;
    auto data = Baru();
    std::array<std::string, JUMLAH> kode;
    std::array<bool, JUMLAH> turun{};
    if (!teks.empty()) {
        auto doc = JsonValue::parse(teks);
        const JsonValue* k = doc && doc->isObject() ? doc->find("k") : nullptr;
        if (!k || !k->isArray()) return;
        const JsonValue* daftar = doc->find("kode");
        // c is 0 when the list is missing, so every index then fails the test below and all seats
        // stay without a code.
        const size_t c = daftar && daftar->isArray() ? std::min(daftar->size(), MAKS_KODE_PAKET) : 0;
        for (size_t e = 0; e < std::min(k->size(), size_t(JUMLAH)); ++e) {
            const JsonValue& x = k->at(e);
            if (!x.isObject()) continue;
            Kursi& kursi = data->kursi[e];
            // The pose keeps its default when missing, while the four offsets fall to 0. They are
            // read before the code is checked, so a seat without a passenger still takes its
            // position.
            if (auto p = bulat(x, "p")) kursi.pose = *p;
            kursi.maju = angka(x, "m");
            kursi.naik = angka(x, "n");
            kursi.samping = angka(x, "s");
            kursi.putar = angka(x, "r");
            const auto i = bulat(x, "i");
            if (!i || *i < 0 || size_t(*i) >= c) continue;
            const auto s = daftar->at(size_t(*i)).asString();
            if (!s || s->empty() || s->size() > size_t(BoncenganChar::MAKS_KODE)) continue;
            kode[e] = std::string(*s);
            kursi.slot = 1;
            const JsonValue* t = x.find("t");
            turun[e] = t && t->asBool().value_or(false);
        }
        if (ATUR_SUPIR) {
            data->supirMaju = angka(*doc, "sm");
            data->supirNaik = angka(*doc, "sn");
        }
    }
    Rapikan(*data);
    // Done after Rapikan, so codes and off flags agree with the slots as they finally stand.
    for (int i = 0; i < JUMLAH; ++i)
        if (data->kursi[size_t(i)].slot <= 0) {
            kode[size_t(i)].clear();
            turun[size_t(i)] = false;
        }
    // Pacing applies to changed codes alone; new offsets or off flags pass at once. If building is
    // allowed from 12.0 and new codes come at 11.0, the text is held and the routine waits 1.05 s.
    // A newer text replaces the held one without starting a second routine.
    if (kode != _kodeRemote) {
        const double kini = Time::realtimeSinceStartupAsDouble();
        if (kini < _bolehBangunRemote) {
            _paketTunda = teks;
            if (!_tundaJalan && isActiveAndEnabled()) {
                _tundaJalan = true;
                _tunda = startRoutine(TerimaTunda(float(_bolehBangunRemote - kini)));
            }
            return;
        }
        _bolehBangunRemote = kini + BoncenganChar::JEDA_BANGUN_REMOTE;
    }
    // What is applied now is newer than anything held, so the held text must not be replayed over
    // it.
    _paketTunda.reset();
    _dataRemote = data;
    _kodeRemote = kode;
    _turunRemote = turun;
    _gagal = {};
    Terapkan();
}

Routine BoncenganKursi::TerimaTunda(float detik) {
    _tundaJalan = true;
    co_await waitRealtime(detik + 0.05f);
    // Cleared before TerimaPaket runs, so that call may start a new wait if it has to.
    _tundaJalan = false;
    _tunda = {};
    std::optional<std::string> teks = std::move(_paketTunda);
    // Moving from an optional leaves it engaged, hence the explicit reset. The text sits in a
    // local because TerimaPaket itself changes _paketTunda.
    _paketTunda.reset();
    if (teks) TerimaPaket(*teks);
}

// A passenger not marked as off goes through Dudukkan even if already seated; one marked off is
// moved only if not yet down, so it is not placed twice.
void BoncenganKursi::AturTurunRemote(int i) {
    const size_t u = size_t(i);
    if (!_penumpang[u]) return;
    const bool diterimaTurun = _turunRemote[u];
    if (!diterimaTurun) Dudukkan(i);
    else if (!_turun[u]) Turunkan(i);
}

}  // namespace zup::game
