/*
 * Turns a bike's stored bounce settings into room entries and applies received entries to a bike's
 * bounce component. EntriRoom writes the text that Terima takes apart again, so field order and
 * separators must stay the same on both sides. ProsesDaftar cuts a joined list into entries and
 * hands each one that has a colon to Terima, which reaches the component through Pastikan.
 */
#include "game/chassis/MotorPargoyNet.h"

#include "game/chassis/MotorHeightNet.h"
#include "game/chassis/MotorPargoy.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"

namespace zup::game {
namespace {

std::string angka(float v) { return NumberFormat::format(v, "", Culture::invariant()); }

}  // namespace

std::vector<std::string> MotorPargoyNet::EntriRoom(const std::string& motorId) {
    const bool nyala =
        MotorPargoy::Premium3Owned() && PreferenceStore::shared().getInt(MotorPargoy::PREF_KEY, 0) == 1;
    // The settings are left out here, but the lone 0 is still sent so that a receiver clears a
    // network flag set earlier.
    if (!nyala) return {"PARGOY:0"};
    const MotorPargoy::Setelan s = MotorPargoy::BacaSetelan(motorId);
    return {"PARGOY:1", "PARGOYSET:" + angka(s.amp) + "|" + angka(s.freq) + "|" + angka(s.lama) + "|" +
                            (s.terus ? "1" : "0")};
}

MotorPargoy* MotorPargoyNet::Pastikan(GameObject& bike) {
    if (auto* p = bike.getComponent<MotorPargoy>()) return p;
    return bike.addComponent<MotorPargoy>();
}

bool MotorPargoyNet::Terima(GameObject& bike, const std::string& nama, const std::string& nilai) {
    if (nama == "PARGOY") {
        if (MotorPargoy* p = Pastikan(bike)) p->SetNetworkPargoy(nilai == "1");
        return true;
    }
    if (nama != "PARGOYSET") return false;
    std::vector<std::string> f;
    size_t awal = 0;
    while (true) {
        const size_t p = nilai.find('|', awal);
        f.push_back(nilai.substr(awal, p == std::string::npos ? std::string::npos : p - awal));
        if (p == std::string::npos) break;
        awal = p + 1;
    }
    // A short entry is refused before Pastikan can add a component; fields after the fourth are
    // ignored.
    if (f.size() <= 3) return false;
    MotorPargoy* p = Pastikan(bike);
    if (!p) return false;
    // The setter clamps and gives a non-finite number its construction value.
    p->SetSetelan(MotorHeightNet::ParseF(f[0]), MotorHeightNet::ParseF(f[1]), MotorHeightNet::ParseF(f[2]), f[3] == "1");
    return true;
}

void MotorPargoyNet::ProsesDaftar(GameObject& bike, const std::string& daftar) {
    size_t awal = 0;
    while (awal <= daftar.size()) {
        size_t akhir = daftar.find("||", awal);
        if (akhir == std::string::npos) akhir = daftar.size();
        const std::string entri = daftar.substr(awal, akhir - awal);
        // Skips the two-character separator. After the last entry this lands past the end and
        // stops the loop; a trailing separator yields one empty entry, dropped for having no
        // colon.
        awal = akhir + 2;
        const size_t c = entri.find(':');
        if (c != std::string::npos) Terima(bike, entri.substr(0, c), entri.substr(c + 1));
    }
}

}  // namespace zup::game
