/*
 * Turns the permission callback into something a routine can await; the outcome goes through a
 * reference, so the caller's variable must live until the routine ends.
 */
#include "game/paint/LiveryGaleri.h"

#include <memory>
#include <optional>

#include "platform/core/Time.h"
#include "platform/gallery/Gallery.h"

namespace zup {

Routine MintaAksesGaleri(bool& diizinkan) {
    Gallery& galeri = Gallery::shared();
    diizinkan = galeri.checkPermission(MediaAccess::Read, MediaType::Image) == GalleryPermission::Granted;
    if (diizinkan) co_return;
    // Shared with the callback, so an answer arriving after the wait has ended still has somewhere
    // to go.
    auto jawaban = std::make_shared<std::optional<GalleryPermission>>();
    galeri.requestPermission(MediaAccess::Read, MediaType::Image, [jawaban](GalleryPermission p) { *jawaban = p; });
    const float mulai = Time::unscaledTime();
    while (!jawaban->has_value() && Time::unscaledTime() - mulai < 10.0f) co_await nextFrame();
    diizinkan = jawaban->has_value() && **jawaban == GalleryPermission::Granted;
}

}  // namespace zup
