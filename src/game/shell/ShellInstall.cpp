/*
 * Runs the start-up wiring in a fixed order and hands back the first scene's name without loading
 * it. The optional log filter and freeze tracer go in first, so the later steps already run with
 * them. Scene builders registered here run only when a scene loads.
 */
#include "game/shell/ShellInstall.h"

#include "game/shell/ShellScenes.h"
#include "game/shell/ZupAlamat.h"
#include "game/shell/ZupHudFont.h"
#include "game/shell/ZupJejak.h"
#include "game/shell/ZupLogFilterRilis.h"
#include "platform/core/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/runtime/PlatformRuntime.h"
#include "platform/ui/EventSystem.h"

namespace zup::game {

std::string installShell(const ShellOptions& options) {
    if (options.rilis) ZupLogFilterRilis::Pasang();
    if (options.pelacakBeku) {
        ZupJejak::Aktifkan(true);
        FrameLoop::addHook(FrameHook::FrameStart, [] { ZupJejak::Detak(); }, -1000);
        Log::warning("[Jejak] pelacak beku aktif");  // a warning, so release logs show it too
    }
    ZupHudFont::daftarkanPemuat();
    ZupAlamat::MuatPengaturan();
    ShellScenes::daftarkan();
    return ShellScenes::SPLASH;
}

}  // namespace zup::game
