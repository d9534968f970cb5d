#pragma once
// The live layer of the race UI during the countdown and the race: the standings in the
// top-left corner with rows moving to their places, the gap line to the racers ahead and
// behind, position tags over the rivals' heads and short reactions to what just happened.
// It reads the director and its racers and changes nothing in the race.

#include <cstdint>
#include <string>
#include <vector>

#include "game/race/BalapDirektur.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace zup

namespace zup::game {

class AdvancedEngineAudio;
class BalapUI;

class BalapHudHidup : public Behaviour {
public:
    /// @name Switches
    ///@{
    static inline bool pakaiLabel = true;
    static inline bool pakaiKlasemen = true;
    static inline bool pakaiSelisih = true;
    static inline bool pakaiReaksi = true;
    ///@}
    static constexpr Color MerahReaksi{255 / 255.0f, 106 / 255.0f, 92 / 255.0f, 1};
    static Color Hijau();

    static constexpr float LABEL_JARAK_MAKS = 80;
    static constexpr float LABEL_DEKAT = 10;
    static constexpr float LABEL_TINGGI = 1.7f;
    static constexpr float REAKSI_LAMA = 0.9f;
    static constexpr float RANK_STABIL = 0.35f;
    static constexpr float DIAM_SETELAH_GO = 1.6f;
    static constexpr float BARIS_T = 46;
    static constexpr float KLAS_W = 320;
    /// Under the riding HUD's top-left row of camera buttons.
    static constexpr float KLAS_Y = -150;
    /// The smallest tag scale: a far rival's name stays readable on a small screen (its glyphs
    /// come out a little under the font size, so 0.7 drew 13.1 px at 1280 x 720).
    static constexpr float SKALA_MIN = 0.76f;

    /// One rival's head tag; `i` indexes the director's racers.
    struct Label {
        size_t i = 0;
        Ref<RectTransform> rt;
        Ref<Image> kotak;
        Ref<Text> pos, nama;
        bool kelihatan = true;
        Ref<CanvasGroup> cg;
        bool tampil = false;
        /// -1 until first placed.
        int dekat = -1, namaTampil = -1;
        int rank = -1;
        /// This frame's placement, for sorting out tags that cover each other.
        float z = 0;
        Vector2 titik;
        float skala = 1;
    };
    /// One standings row.
    struct Baris {
        Ref<RectTransform> rt;
        Ref<Image> latar;
        Ref<Text> no, nama;
    };

    /// Adds "HudHidup" as the race UI's first child (drawn under the rest of it).
    static BalapHudHidup* Pasang(BalapUI& ui, BalapDirektur& d);

    void ResetUlang();
    bool TahapTampil() const;
    void Reaksi(const std::string& s, const Color& warna, int prio);
    /// The first racer whose standing is rank r.
    const BalapDirektur::Pembalap* DiRank(int r) const;
    static void Getar();
    /// Clear view from the camera to w: nothing hit, a racer, or a body that moves freely.
    bool Terlihat(const Vector3& kam, const Vector3& w) const;

    void update() override;
    void lateUpdate() override;

    /// @name Read by tests and the benchmark
    ///@{
    GameObject* klasemen() const;
    GameObject* selisih() const;
    Text* selisihTeks() const { return _selisihTeks.get(); }
    Text* reaksi() const { return _reaksi.get(); }
    const std::vector<Label>& label() const { return _label; }
    const std::vector<Baris>& baris() const { return _baris; }
    void SegarKlasemen();
    void SegarSelisih();
    /// Each row's slot from the top for the racers' ranks: all different, by rank then list order.
    static void SlotBaris(const std::vector<int>& rank, std::vector<int>& slot);
    ///@}

private:
    void Bangun();
    /// The gap line's translated patterns, read once per race.
    void AmbilPola();
    void GeserBaris();
    void CekReaksi();
    void AnimReaksi();
    void BikinLabel();
    void TaruhLabel();
    /// Of two tags that cover each other only the nearer one stays.
    void PisahkanLabel();
    /// A tag's box this frame, in the HUD rectangle's space.
    static Rect LuasLabel(const Label& l);
    /// Hides the tags that would lie on the HUD or past the screen's edge.
    void JauhkanDariHud();
    /// Where the race UI's texts and bars and the screen's controls stand now.
    const std::vector<Rect>& AreaHud();
    void SegarKontrol();

    Ref<BalapUI> _ui;
    Ref<BalapDirektur> _d;
    Ref<RectTransform> _root;
    std::vector<Label> _label;
    bool _labelDibuat = false;
    float _cekHalangBerikut = 0;
    Ref<RectTransform> _klas;
    std::vector<Baris> _baris;
    Ref<GameObject> _selisih;
    Ref<Text> _selisihTeks;
    std::string _polaKejar, _polaUnggul, _polaSelesai, _isi;
    float _segarBerikut = 0;
    Ref<Text> _reaksi;
    float _reaksiSejak = -10;
    int _reaksiPrio = 0;
    int _rankStabil = -1, _rankKand = -1;
    float _kandSejak = 0;
    float _goSejak = -1;
    int _gigiLama = -1;
    float _mintaOperSejak = -1, _mintaOperTerakhir = -10;
    int _telatGigi = -1;
    float _wheelieSejak = -1, _jumpingTerakhir = -10;
    Ref<AdvancedEngineAudio> _mesin;
    bool _mesinDicari = false;
    int _klasN = -1;
    /// The screen's controls and panels, looked up twice a second.
    std::vector<Ref<RectTransform>> _kontrol;
    float _kontrolBerikut = 0;
    uint64_t _kontrolVersi = 0;
    std::vector<Rect> _area;
    std::vector<int> _rankBaris, _slotBaris;
};

}  // namespace zup::game
