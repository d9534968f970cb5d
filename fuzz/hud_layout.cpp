// The saved control layouts ("ZUP_TATATOMBOL_*"): tab-separated lines kept in
// the preference store, which a player can edit or copy between devices.
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/hud/core/ZupHudRapi.h"
#include "platform/core/Core.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using namespace zup::game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    fuzz::useScratchAppFolders();
    PreferenceStore& prefs = PreferenceStore::shared();
    const bool jalan = size > 0 && (data[0] & 1);
    const std::string kunci = ZupHudRapi::KunciSimpan(jalan);
    prefs.setString(kunci, std::string_view(reinterpret_cast<const char*>(data), size));
    ZupHudRapi::PetaTata peta;
    float alpha = 1;
    ZupHudRapi::MuatSatu(jalan, peta, alpha);
    // A layout saved and read again saves to the same text.
    ZupHudRapi::SimpanSatu(jalan, peta, alpha);
    const std::string sekali = prefs.getString(kunci);
    ZupHudRapi::MuatSatu(jalan, peta, alpha);
    ZupHudRapi::SimpanSatu(jalan, peta, alpha);
    if (prefs.getString(kunci) != sekali) std::abort();
    prefs.deleteAll();
    return 0;
}
