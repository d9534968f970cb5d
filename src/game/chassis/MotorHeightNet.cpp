/*
 * Turns a bike's ride height and fly flag into text entries for the room and reads such entries
 * back. Outgoing heights come from the preference store by bike id, while the fly flag comes from
 * the live adjuster. An incoming list is cut into entries, each entry into name and value, and the
 * value goes to the bike's adjuster. The fly flag also travels as a call of its own, whose sender
 * is checked before the flag is touched.
 */
#include "game/chassis/MotorHeightNet.h"

#include <algorithm>

#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MountingPasData.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"

namespace zup::game {
namespace {

// Empty pieces are kept, so "1||2" cut at "|" gives "1", "" and "2", and empty text gives one
// empty piece. The separator must not be empty, or the start would never advance.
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

std::string rapikan(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

MotorHeightNet::Kait& MotorHeightNet::kait() {
    static Kait k;
    return k;
}

float MotorHeightNet::ParseF(const std::string& text) {
    if (text.empty()) return 0;
    if (auto v = NumberParse::parseFloat(text, Culture::invariant(), NumberStyle::Float)) return *v;
    // Second try for text written with a decimal comma: "0,5" is read as "0.5".
    std::string titik = text;
    std::replace(titik.begin(), titik.end(), ',', '.');
    if (auto v = NumberParse::parseFloat(titik, Culture::invariant(), NumberStyle::Float)) return *v;
    Log::warning("[SYNC] ParseF gagal parse '" + text + "' → fallback 0");
    return 0;
}

std::string MotorHeightNet::EntriHeight(const std::string& motorId) {
    // Values missing from the store count as 0. The field order here must match the indexes read
    // in TerimaHeight.
    const PreferenceStore& p = PreferenceStore::shared();
    auto teks = [](float v) { return NumberFormat::format(v, ""); };
    return "HEIGHT:" + teks(p.getFloat("HEIGHT_F_" + motorId, 0)) + "|" + teks(p.getFloat("HEIGHT_R_" + motorId, 0)) +
           "|" + teks(p.getFloat(MountingPasData::KunciSlider(motorId), 0)) + "|" +
           teks(p.getFloat("MOUNTING_SIDE_" + motorId, 0)) + "|" + (MountingPasData::PunyaMotor(motorId) ? "1" : "0");
}

std::string MotorHeightNet::EntriFly(const GameObject& bike) {
    const auto* adj = bike.getComponent<MotorHeightAdjuster>();
    return adj && adj->IsFlyActive() ? "FLY:1" : "FLY:0";
}

bool MotorHeightNet::TerimaHeight(GameObject& bike, const std::string& nilai) {
    const std::vector<std::string> f = pecah(nilai, "|");
    // Front, rear and mounting are required. A three-field value still works, with side 0 and the
    // fit flag off, and fields after the fifth are ignored.
    if (f.size() < 3) return false;
    auto* adj = bike.getComponent<MotorHeightAdjuster>();
    if (!adj) return false;
    const float side = f.size() > 3 ? ParseF(f[3]) : 0.0f;
    const bool pas = f.size() > 4 && rapikan(f[4]) == "1";
    adj->ApplyFromNetwork(ParseF(f[0]), ParseF(f[1]), ParseF(f[2]), side, pas);
    return true;
}

void MotorHeightNet::TerimaFlyEntri(GameObject& bike, const std::string& nilai) {
    if (auto* adj = bike.getComponent<MotorHeightAdjuster>()) adj->SetFlyFromNetwork(nilai == "1");
}

void MotorHeightNet::ProsesDaftar(GameObject& bike, const std::string& daftar) {
    // "HEIGHT:0.2|0|0|0|1||FLY:1" gives two entries, because the single bars stay inside the
    // height value. An empty height field would create a double bar and cut the entry short.
    // Entries without a colon or with another name are skipped.
    for (const std::string& e : pecah(daftar, "||")) {
        const size_t c = e.find(':');
        if (c == std::string::npos) continue;
        const std::string nama = e.substr(0, c);
        if (nama == "HEIGHT") TerimaHeight(bike, e.substr(c + 1));
        else if (nama == "FLY") TerimaFlyEntri(bike, e.substr(c + 1));
    }
}

void MotorHeightNet::KirimFly(GameObject& bike, bool on) {
    BikeNetView* v = BikeNetView::of(bike);
    if (!v || v->viewId() == 0 || !v->isMine() || !v->connectedInRoom()) return;
    v->sendToOthers("RPC_SyncFly", NetArray{NetValue(on)});
}

void MotorHeightNet::TerimaFly(MotorHeightAdjuster& adj, const NetArray& args, const NetMessageInfo& info) {
    if (!PenjagaRPC::DariPemilik(BikeNetView::of(adj.gameObject()), &info, "RPC_SyncFly")) return;
    const bool on = PenjagaRPC::AmanBool(args.empty() ? nullptr : &args[0], false);
    // Sets the flag alone: SetFlyMode would also change the body's kinematic state and try to send
    // the flag out again.
    adj.SetFlyFromNetwork(on);
    Log::info("[HEIGHT-NET] " + adj.gameObject().name() + " terbang " + (on ? "ON" : "OFF") + " dari pemilik");
}

}  // namespace zup::game
