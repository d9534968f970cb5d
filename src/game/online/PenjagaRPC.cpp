/*
 * Decides which calls from other players may take effect and turns their loosely typed values and
 * texts into usable ones. DariPemilik judges the sender, ChatBolehMasuk and PanggilanBolehMasuk
 * its rate, and the Aman functions read the arguments. Refusals end in Tolak, which counts and
 * logs, or pass BarisTolak first so that a flood yields few log lines. The tables are static and
 * carry no lock, so callers must stay on one thread. Clearing Aktif lets the ownership, rate and
 * text checks pass everything, while the Aman conversions keep working.
 */
#include "game/online/PenjagaRPC.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/online/KlienMabar.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/text/Utf16.h"
#include "platform/text/Utf8.h"

namespace zup::game {
namespace {

constexpr int kChatMaks = 5;
constexpr float kChatJendela = 5.0f;
// Bounds the tables so that ever-changing actor numbers cannot grow them for a whole session: chat
// empties above 64 keys, the two keyed by kind and actor work with 64 * 4 = 256.
constexpr size_t kPengirimMaks = 64;
constexpr float kBarisJendela = 5.0f;

float waktuNyata() {
    const auto& k = PenjagaRPC::kait();
    return k.waktu ? float(k.waktu()) : Time::realtimeSinceStartup();
}

int masterSekarang() {
    const auto& k = PenjagaRPC::kait();
    if (k.aktorMaster) return k.aktorMaster();
    NetClient* c = KlienMabar::adaKlien();
    // -1 for no client or room matches no sender, since DariPemilik compares senders above 0.
    return c && c->room() ? c->room()->masterClientActor : -1;
}

std::string namaPengirim(int aktor) {
    const auto& k = PenjagaRPC::kait();
    if (k.namaAktor) return k.namaAktor(aktor);
    NetClient* c = KlienMabar::adaKlien();
    const NetPlayer* p = c ? c->player(aktor) : nullptr;
    return p ? p->nickname : std::string();
}

}  // namespace

PenjagaRPC::Kait& PenjagaRPC::kait() {
    static Kait k;
    return k;
}

std::map<int, std::deque<float>>& PenjagaRPC::chatMasuk() {
    static std::map<int, std::deque<float>> m;
    return m;
}

std::map<std::pair<std::string, int>, PenjagaRPC::Rusak>& PenjagaRPC::barisTolak() {
    static std::map<std::pair<std::string, int>, Rusak> m;
    return m;
}

std::map<std::pair<std::string, int>, std::deque<float>>& PenjagaRPC::panggilanMasuk() {
    static std::map<std::pair<std::string, int>, std::deque<float>> m;
    return m;
}

void PenjagaRPC::reset() {
    Aktif = true;
    JumlahDitolak = 0;
    chatMasuk().clear();
    barisTolak().clear();
    panggilanMasuk().clear();
    // Drops the hooks too, so install them after reset, not before.
    kait() = {};
}

bool PenjagaRPC::DariPemilik(const BikeNetView* pv, const NetMessageInfo* info, std::string_view konteks) {
    if (!Aktif || !pv) return true;
    // Only local copies have no sender: the server stamps every relayed call.
    if (!info || info->senderActor <= 0) return true;
    const int pemilik = pv->ownerActor();
    const int pengirim = info->senderActor;
    // View owned by 3 and controlled by 5: senders 3 and 5 pass, 7 is refused. With owner 0 the
    // room owns the view and the current master takes the owner's place.
    if (pemilik > 0 ? pengirim == pemilik : pengirim == masterSekarang()) return true;
    if (pengirim == pv->controllerActor()) return true;
    Tolak(konteks, "pengirim " + namaPengirim(pengirim) + " (#" + std::to_string(pengirim) + ") bukan pemilik view " +
                       std::to_string(pv->viewId()) + " (owner #" + std::to_string(pemilik) + ")");
    return false;
}

void PenjagaRPC::Tolak(std::string_view konteks, const std::string& alasan) {
    ++JumlahDitolak;
    Log::warning("[PenjagaRPC] 🛡️ " + std::string(konteks) + " ditolak: " + alasan);
}

int PenjagaRPC::AmanInt(const NetValue* v, int bawaan) {
    if (!v) return bawaan;
    switch (v->type()) {
    case NetType::Int: return *v->asInt();
    case NetType::Byte: return *v->asByte();
    case NetType::Short: return *v->asShort();
    // 3000000000 becomes 2147483647; a bare cast would wrap it to -1294967296.
    case NetType::Long: return int(std::clamp<int64_t>(*v->asLong(), INT_MIN, INT_MAX));
    default: return bawaan;
    }
}

bool PenjagaRPC::AmanBool(const NetValue* v, bool bawaan) {
    if (!v || v->type() != NetType::Bool) return bawaan;
    return *v->asBool();
}

int64_t PenjagaRPC::AmanLong(const NetValue* v, int64_t bawaan) {
    if (!v) return bawaan;
    switch (v->type()) {
    case NetType::Int: return *v->asInt();
    case NetType::Byte: return *v->asByte();
    case NetType::Short: return *v->asShort();
    case NetType::Long: return *v->asLong();
    default: return bawaan;
    }
}

double PenjagaRPC::AmanDouble(const NetValue* v, double bawaan) {
    if (!v) return bawaan;
    double d = bawaan;
    if (v->type() == NetType::Double) d = *v->asDouble();
    else if (v->type() == NetType::Float) d = *v->asFloat();
    else return bawaan;
    // NaN compares false with everything, so it would slip past later range checks.
    return std::isfinite(d) ? d : bawaan;
}

bool PenjagaRPC::ChatBolehMasuk(int aktor) {
    if (!Aktif) return true;
    const float sekarang = waktuNyata();
    auto& peta = chatMasuk();
    std::deque<float>& antre = peta[aktor];
    while (!antre.empty() && sekarang - antre.front() > kChatJendela) antre.pop_front();
    // Messages at 0, 1, 2, 3 and 4 s fill the window; one at 4.5 s is refused, one at 5.1 s passes
    // because the entry from 0 s has aged out. Refused messages are not queued, so they do not
    // prolong the wait.
    if (int(antre.size()) >= kChatMaks) {
        Tolak("RPC_ReceiveChat", "aktor #" + std::to_string(aktor) + " kirim > " + std::to_string(kChatMaks) +
                                     " pesan / " + std::to_string(int(kChatJendela)) + " dtk");
        return false;
    }
    antre.push_back(sekarang);
    // Must stay after the last use of antre, which refers into the map and dies with clear().
    if (peta.size() > kPengirimMaks) peta.clear();
    return true;
}

bool PenjagaRPC::PanggilanBolehMasuk(std::string_view konteks, int aktor, int maks, float jendela) {
    if (!Aktif) return true;
    const float sekarang = waktuNyata();
    auto& peta = panggilanMasuk();
    // Keyed by kind and sender, so using up one kind's allowance leaves the others open.
    std::deque<float>& antre = peta[{std::string(konteks), aktor}];
    while (!antre.empty() && sekarang - antre.front() > jendela) antre.pop_front();
    if (int(antre.size()) >= maks) {
        Tolak(konteks, "aktor #" + std::to_string(aktor) + " kirim > " + std::to_string(maks) + " / " +
                           std::to_string(int(jendela)) + " dtk");
        return false;
    }
    antre.push_back(sekarang);
    // Bounded as the chat table is: a few kinds for each of at most the table's senders.
    if (peta.size() > kPengirimMaks * 4) peta.clear();
    return true;
}

void PenjagaRPC::StreamRusak(const BikeNetView* pv, std::string_view konteks) {
    int aktor = BikeNetView::streamSender();
    if (aktor <= 0 && pv) aktor = pv->ownerActor();
    // Several streams of one bike share the sender's interval.
    int sebelumnya = 0;
    if (!BarisTolak("stream", aktor, sebelumnya)) return;
    Tolak(konteks, "aktor #" + std::to_string(aktor) + " kirim update stream rusak" + SisaDibuang(sebelumnya));
}

bool PenjagaRPC::BarisTolak(std::string_view kelompok, int aktor, int& dibuang) {
    const float sekarang = waktuNyata();
    auto& peta = barisTolak();
    const std::pair<std::string, int> kunci{std::string(kelompok), aktor};
    const auto ada = peta.find(kunci);
    // Refusals at 10, 11, 12 and 15 s: the first is logged, the next two only raise dibuang, and
    // the one at 15 s is logged with dibuang = 2 and starts a new interval.
    if (ada != peta.end() && sekarang - ada->second.sejak < kBarisJendela) {
        ++ada->second.dibuang;
        return false;
    }
    dibuang = ada == peta.end() ? 0 : ada->second.dibuang;
    if (peta.size() >= kPengirimMaks * 4 && ada == peta.end()) peta.clear();
    peta[kunci] = Rusak{sekarang, 0};
    return true;
}

void PenjagaRPC::TolakTerhitung(std::string_view konteks, int aktor, const std::string& alasan) {
    int sebelumnya = 0;
    if (BarisTolak(konteks, aktor, sebelumnya)) Tolak(konteks, alasan + SisaDibuang(sebelumnya));
    else ++JumlahDitolak;  // counted though not logged
}

std::string PenjagaRPC::SisaDibuang(int dibuang) {
    return dibuang > 0 ? ", " + std::to_string(dibuang) + " lagi dibuang sebelumnya" : std::string();
}

namespace {

/// Line breaks as spaces; other control characters and bytes that are not well-formed UTF-8 go:
/// they would reach the log and the shown line raw.
std::string tanpaKendali(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t awal = pos;
        const char32_t cp = utf8::decode(s, pos);
        // decode moves pos on and answers kReplacement both for bad bytes and for a real U+FFFD;
        // comparing the source bytes keeps the real one.
        if (cp == utf8::kReplacement && s.compare(awal, 3, "\xEF\xBF\xBD") != 0) continue;
        if (cp == '\n' || cp == '\r') {
            out += ' ';
            continue;
        }
        // Tabs fall below 0x20 and go too, so words parted by a tab join up.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) continue;
        out.append(s.substr(awal, pos - awal));
    }
    return out;
}

}  // namespace

std::string PenjagaRPC::BersihkanTeks(const std::string* s, int maks) {
    if (!s || s->empty()) return {};
    if (!Aktif) return *s;
    std::string t = tanpaKendali(*s);
    // Cut after the cleaning, so dropped characters use up none of maks, and before the
    // insertions, so the result can be longer: "a<bcd" with maks 4 is cut to "a<bc" and returned
    // with 5 units.
    if (Utf16::length(t) > size_t(std::max(maks, 0))) t = Utf16::truncate(t, size_t(std::max(maks, 0)));
    if (t.find('<') == std::string::npos) return t;
    std::string out;
    out.reserve(t.size() + 8);
    for (char c : t) {
        out += c;
        // The zero-width space breaks up anything the text renderer could read as a tag. A '<'
        // byte never occurs inside a multi-byte UTF-8 character, so walking bytes is enough.
        if (c == '<') out += "\u200B";
    }
    return out;
}

}  // namespace zup::game
