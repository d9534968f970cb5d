#include "game/shell/ShellInstall.h"

#include "game/shell/ShellScenes.h"
#include "game/shell/ZupAlamat.h"
#include "platform/log/Log.h"

namespace zup::game {

std::string installShell(const ShellOptions& options) {
    if (options.rilis) Log::applyReleaseFilter();
    ZupAlamat::MuatPengaturan();
    ShellScenes::daftarkan();
    return ShellScenes::SPLASH;
}

}  // namespace zup::game
