#pragma once
// Stamps the game's mark on a finished HD photo: the logo bottom-left and the
// player's name top-right (with a gold "CREATOR" chip for creators), each on a
// soft dark shadow. A small canvas (the photo stretched over it plus the mark)
// is drawn by an offscreen orthographic camera into a target of the photo's
// size, which is read back as a new picture; the photo itself is never edited.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace zup {
class Font;
class RectTransform;
class Sprite;
class Texture2D;
class UiTexture;
}  // namespace zup

namespace zup::game {

class ZupWatermark : public Behaviour {
public:
    using Selesai = std::function<void(std::shared_ptr<Texture2D>)>;
    static constexpr Color32 Emas{255, 200, 58, 255};
    static constexpr Color32 EmasMuda{255, 216, 90, 255};

    /// The component on the persistent "ZUP_Watermark", made on first use.
    static ZupWatermark& I();
    /// The routine composing the mark onto the photo; none at once for no photo.
    static Routine Tempel(std::shared_ptr<Texture2D> foto, Selesai done);

    /// The player's name for the mark (empty: no name line).
    static std::string NamaSaya();
    /// Longer than 18 characters: the first 17 and "…", counted in code points.
    static std::string Pendekkan(const std::string& nama);
    /// Canvas units per photo pixel: the layout runs in units of a 1080 short side.
    static float SkalaKanvas(int w, int h);
    /// Lays out the mark under "Isi" (all lengths × 0.85 for a portrait photo).
    static void Susun(RectTransform& isi, bool portrait);

    /// The sprites made in code.
    static std::shared_ptr<Sprite> SpPil();
    static std::shared_ptr<Sprite> SpBayangan();
    static std::vector<uint8_t> AlphaPil();
    static std::vector<uint8_t> AlphaBayangan();

    /// @name Neighbours the mark reads (wired by the app; absent means none)
    ///@{
    static inline std::function<std::string()> NamaOnline;
    static inline std::function<std::string()> KodeTeman;
    static inline std::function<bool()> Kreator;
    ///@}

private:
    Routine TempelJalan(std::shared_ptr<Texture2D> foto, Selesai done);
};

/// Destroys its volume profile with its object.
class HapusProfil : public Behaviour {
public:
    std::shared_ptr<void> profil;
    void onDestroy() override { profil.reset(); }
};

}  // namespace zup::game
