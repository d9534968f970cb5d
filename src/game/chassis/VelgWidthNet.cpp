/*
 * Turns a bike's stored rim and tyre ratios into named text entries for the room, and applies such
 * entries to a received bike. On the sending side, values are read straight from the preference
 * store and joined with "|". On the receiving side, ProsesDaftar splits a list at "||" and passes
 * each name and value to Terima, which parses the fields and calls the setters of
 * VelgWidthAdjuster; those clamp what arrives. The field order, front X, Y, Z then rear X, Y, Z,
 * must match on both sides.
 */
#include "game/chassis/VelgWidthNet.h"

#include <algorithm>
#include <cmath>

#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/VelgOrientasi.h"
#include "game/chassis/VelgWidthAdjuster.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

using VWA = VelgWidthAdjuster;

// Empty pieces are kept, so "1||2" split at "|" gives three parts and an empty text gives one
// empty part. The separator must not be empty, or the loop would never move forward.
std::vector<std::string> pecah(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + sep.size();
    }
}

// Written as a negated "close to 1" test so that NaN counts as different from 1 and is not dropped
// from the spawn copy.
bool bukanSatu(float v) { return !(std::fabs(v - 1.0f) <= 1e-6f * std::max(std::fabs(v), 1.0f)); }

// Indexes 0 to 2 are front X, Y, Z and 3 to 5 rear X, Y, Z; index 4, for example, is rear Y. A key
// that was never stored reads 1.
void enam(bool velg, const std::string& id, float (&out)[6]) {
    const PreferenceStore& p = PreferenceStore::shared();
    const char sumbu[] = {'X', 'Y', 'Z'};
    for (int i = 0; i < 6; ++i) {
        const bool depan = i < 3;
        const std::string k = velg ? VWA::KunciVelg(depan, sumbu[i % 3], id) : VWA::KunciBan(depan, sumbu[i % 3], id);
        out[i] = p.getFloat(k, 1);
    }
}

std::string gabung(const float* v, int n, bool invariant) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += '|';
        s += invariant ? NumberFormat::format(v[i], "", Culture::invariant()) : NumberFormat::format(v[i], "");
    }
    return s;
}

void tebal(const std::string& id, float (&out)[2]) {
    const PreferenceStore& p = PreferenceStore::shared();
    out[0] = p.getFloat(VWA::KunciTebal(true, id), 1);
    out[1] = p.getFloat(VWA::KunciTebal(false, id), 1);
}

}  // namespace

std::string VelgWidthNet::EntriVelgW(const std::string& motorId) {
    float v[6];
    enam(false, motorId, v);
    return "VELGW:" + gabung(v, 6, false);
}

std::string VelgWidthNet::EntriVelgWV(const std::string& motorId) {
    float v[6];
    enam(true, motorId, v);
    return "VELGWV:" + gabung(v, 6, false);
}

std::string VelgWidthNet::EntriBanTebal(const std::string& motorId) {
    float v[2];
    tebal(motorId, v);
    return "BANTEBAL:" + gabung(v, 2, true);
}

void VelgWidthNet::Entri(const std::string& motorId, bool spawn, std::vector<std::string>& entri) {
    if (motorId.empty()) return;
    float ban[6], velg[6], t[2];
    enam(false, motorId, ban);
    enam(true, motorId, velg);
    tebal(motorId, t);
    auto ada = [](const float* v, int n) { return std::any_of(v, v + n, bukanSatu); };
    // With spawn false each scale entry is added even when its values are 1, which lets a receiver
    // return to 1 after a reset. With spawn true an entry full of ones is left out.
    if (!spawn || ada(ban, 6)) entri.push_back("VELGW:" + gabung(ban, 6, false));
    if (!spawn || ada(velg, 6)) entri.push_back("VELGWV:" + gabung(velg, 6, false));
    if (!spawn || ada(t, 2)) entri.push_back("BANTEBAL:" + gabung(t, 2, true));
    const std::string ori = VelgOrientasi::DataJaringan(motorId);
    if (!ori.empty()) entri.push_back("VELGORI:" + ori);
}

bool VelgWidthNet::Terima(GameObject& motor, const std::string& nama, const std::string& nilai) {
    // Handled before the adjuster lookup, because orientation does not need a VelgWidthAdjuster on
    // the bike.
    if (nama == "VELGORI") {
        VelgOrientasi::TerimaJaringan(motor, nilai);
        return true;
    }
    const bool w = nama == "VELGW", wv = nama == "VELGWV", bt = nama == "BANTEBAL";
    if (!w && !wv && !bt) return false;
    VWA* a = motor.getComponent<VWA>();
    if (!a) return false;
    const std::vector<std::string> f = pecah(nilai, "|");
    // Too few fields reject the entry before any setter runs, so a bike is never left half
    // updated. Fields beyond the needed two or six are ignored.
    if (f.size() < (bt ? 2u : 6u)) return false;
    float v[6];
    for (size_t i = 0; i < (bt ? 2u : 6u); ++i) v[i] = MotorHeightNet::ParseF(f[i]);
    if (w) {
        a->SetFrontX(v[0]), a->SetFrontY(v[1]), a->SetFrontZ(v[2]);
        a->SetRearX(v[3]), a->SetRearY(v[4]), a->SetRearZ(v[5]);
    } else if (wv) {
        a->SetVelgFrontX(v[0]), a->SetVelgFrontY(v[1]), a->SetVelgFrontZ(v[2]);
        a->SetVelgRearX(v[3]), a->SetVelgRearY(v[4]), a->SetVelgRearZ(v[5]);
    } else {
        a->SetBanTebalDepan(v[0]);
        a->SetBanTebalBelakang(v[1]);
    }
    return true;
}

void VelgWidthNet::ProsesDaftar(GameObject& motor, const std::string& daftar) {
    bool ada = false;
    // A double bar separates entries while a single bar separates the numbers inside one, so this
    // split leaves the values whole.
    for (const std::string& e : pecah(daftar, "||")) {
        const size_t c = e.find(':');
        if (c == std::string::npos) continue;
        // Terima stands left of the "||" on purpose: the other way round, the first accepted entry
        // would short-circuit the rest and they would not be applied.
        ada = Terima(motor, e.substr(0, c), e.substr(c + 1)) || ada;
    }
    if (!ada) return;
    if (const auto* a = motor.getComponent<VWA>())
        Log::info("[VelgWidth] " + motor.name() + " dari jaringan: velg depan besar " +
                  NumberFormat::format(a->FaktorBesarVelgDepan(), "0.###", Culture::invariant()) + ", belakang " +
                  NumberFormat::format(a->FaktorBesarVelgBelakang(), "0.###", Culture::invariant()));
}

}  // namespace zup::game
