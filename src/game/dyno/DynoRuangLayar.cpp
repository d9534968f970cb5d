// The room's screens: the monitor and the laptop with the chart and read-outs,
// the rider's screen with a big rpm and its bar, each a world canvas on the face
// of a screen mesh with a tap box, and the feed that writes into them.
#include <algorithm>
#include <cmath>

#include "game/dyno/DynoHitung.h"
#include "game/dyno/DynoRuang.h"
#include "game/engine/DynoManager.h"
#include "game/engine/EngineTuningManager.h"
#include "game/engine/MesinSuhu.h"
#include "game/shell/ZupBahasa.h"
#include "platform/core/Core.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Ray.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace zup::game {
namespace {

// Lays canvases over the screen meshes of the room and keeps their texts and chart up to date.
// BikinLayar runs once per screen, adding its texts to shared lists and its tap box and pose to
// arrays with a common index. The chart is drawn by the processor into _px through Titik and
// Garis, and reaches the screens only when Unggah copies it into the texture they share.
// SegarkanLayar and SegarkanSuhu write only when a shown value has changed. Ketuk turns a tap into
// a screen index in _fokus, which the camera code follows.
constexpr uint32_t rgb(int r, int g, int b) {
    // Red sits in the lowest byte and alpha, always full, in the highest: rgb(255, 82, 82) becomes
    // 0xFF5252FF. Unggah takes the bytes apart in the same order.
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 | 0xFF000000u;
}
constexpr uint32_t CLatar = rgb(8, 14, 24), CGaris = rgb(30, 44, 62), CPita = rgb(18, 62, 42);
constexpr uint32_t CDk = rgb(255, 82, 82), CNm = rgb(77, 163, 255), CAfr = rgb(255, 210, 63), CLama = rgb(84, 96, 112);
// The same hues for texts and images, so a reading matches its curve in the chart. Change them
// together with the packed values above.
constexpr Color WDk{1, 0.32f, 0.32f, 1}, WNm{0.3f, 0.64f, 1, 1}, WAfr{1, 0.82f, 0.25f, 1};
constexpr Color WRedup{0.58f, 0.66f, 0.76f, 1}, WKuning{1, 0.72f, 0.05f, 1}, Putih{1, 1, 1, 1};

std::string T(std::string_view s) { return ZupBahasa::T(s); }

// Reads an axis by the number PilihSumbu gives: 0 for x, 1 for y, anything else z.
float komponen(const Vector3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

}  // namespace

ColliderComponent* DynoRuang::klikLayar(int i) const { return i >= 0 && i < MaksLayar ? _klikLayar[i].get() : nullptr; }

// Without a manager or a bike id the level is 0.
int DynoRuang::LevelMesin() const {
    EngineTuningManager* m = EngineTuningManager::Instance.get();
    if (!m || _motorID.empty()) return 0;
    return static_cast<int>(m->GetConditionLevel(_motorID));
}

// Places a box by its top left corner with y counted downwards, as the layout numbers below are
// written. UI coordinates grow upwards, so y = 64 is stored as -64.
void DynoRuang::Kotak(RectTransform& rt, float x, float y, float w, float h) {
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setAnchoredPosition({x, -y});
    rt.setSizeDelta({w, h});
    rt.transform().setLocalRotation(Quaternion::identity());
    rt.transform().setLocalScale(Vector3::one());
}

Text* DynoRuang::TeksL(Transform& induk, const std::string& isi, TextAlignment rata, bool tebal, float ukuran, float x,
                       float y, float w, float h, Color warna) {
    RectTransform* rt = RectTransform::create("Teks", &induk);
    // Kept inactive until font, text and style are set, so the component first becomes active in
    // its finished state.
    rt->gameObject().setActive(false);
    Kotak(*rt, x, y, w, h);
    Text* t = rt->gameObject().addComponent<Text>();
    t->setFont(_font ? _font : Font::defaultFont());
    t->setText(isi);
    t->setFontSize(ukuran);
    t->setColor(warna);
    t->setAlignment(rata);
    t->setFontStyle(tebal ? FontStyles::Bold : FontStyles::Normal);
    // With wrapping off and overflow on, a longer translation runs past its box on one line
    // instead of breaking the layout.
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Overflow);
    t->setRaycastTarget(false);
    rt->gameObject().setActive(true);
    return t;
}

// ---- building ----------------------------------------------------------------

void DynoRuang::BikinLayar(const std::string& nama, bool penuh) {
    Transform* set = _ruang.get();
    Transform* obj = Cari(set, nama);
    MeshFilter* mf = obj ? obj->gameObject().getComponent<MeshFilter>() : nullptr;
    // A room without this mesh just gets no such screen, and no index is used up.
    if (!mf || !mf->sharedMesh) return;
    const Bounds b = mf->sharedMesh->bounds();
    // 2. Dark glass under the canvas, through the renderer's own block.
    if (MeshRenderer* r = obj->gameObject().getComponent<MeshRenderer>()) {
        MaterialPropertyBlock blok;
        // Reads the existing block first so that other overrides on this renderer survive. The
        // shared material stays untouched.
        r->getPropertyBlock(blok);
        blok.setColor("_BaseColor", Color{0.02f, 0.035f, 0.06f, 1});
        r->setPropertyBlock(blok);
    }
    // 3. Centre and the outward normal.
    const Vector3 pusat = obj->transformPoint(b.center);
    // The default is the side opposite the mesh's forward axis. A marker named after the screen
    // overrides it by its direction from the centre.
    Vector3 normal = obj->forward() * -1.0f;
    if (Transform* arah = Cari(set, "Arah_" + nama)) {
        const Vector3 d = arah->position() - pusat;
        normal = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
    }
    // 4. Depth, height and width from the world spans.
    const Vector3 skala = obj->lossyScale();
    // World length along the mesh's own axes. Extents are half sizes and a mirrored scale is
    // negative: 0.2 at scale -1.5 gives 0.6.
    const Vector3 bentang{std::fabs(2 * b.extents.x * skala.x), std::fabs(2 * b.extents.y * skala.y),
                          std::fabs(2 * b.extents.z * skala.z)};
    const Quaternion rot = obj->rotation();
    // Tells how far each mesh axis points up in the world. With the spans, this lets PilihSumbu
    // pick height and width however the mesh was modelled.
    const Vector3 naik{(rot * Vector3::right()).y, (rot * Vector3::up()).y, (rot * Vector3::forward()).y};
    const DynoHitung::SumbuLayar sumbu = DynoHitung::PilihSumbu(bentang, naik);
    const float tinggi = komponen(bentang, sumbu.tinggi), lebar = komponen(bentang, sumbu.lebar);
    // 5. The in-plane up.
    Vector3 atas = Vector3::up() - normal * Vector3::dot(Vector3::up(), normal);
    // For a screen lying flat nothing is left of the world's up once the normal is removed, so the
    // bike's forward direction becomes the top of the picture.
    if (atas.sqrMagnitude() < 0.0001f) atas = _maju;
    atas = atas.normalized();
    // 6. Tap box and pose for the first three.
    if (_jumlahLayar < MaksLayar) {
        auto* kotak = obj->gameObject().addComponent<BoxCollider>();
        // As a trigger the box does not push anything; Ketuk has to ask for triggers expressly.
        kotak->setTrigger(true);
        kotak->setCenter(b.center);
        kotak->setSize(DynoHitung::UkuranKlik(b.extents * 2.0f, skala));
        // This index ties the box to its centre, normal, up and size. Ketuk finds it by the box
        // and PoseFokus uses it for the rest. A screen beyond the limit still gets its canvas but
        // cannot be tapped.
        const int i = _jumlahLayar++;
        _klikLayar[i] = kotak;
        _layarPusat[i] = pusat;
        _layarNormal[i] = normal;
        _layarAtas[i] = atas;
        _layarLebar[i] = lebar;
        _layarTinggi[i] = tinggi;
    }
    // 7. The canvas laid on the face.
    const float H = DynoHitung::TinggiKanvas(lebar, tinggi);
    // Hangs under the set and not under the mesh, whose uneven scale would stretch the texts.
    RectTransform* kv = RectTransform::create("Kanvas_" + nama, set);
    kv->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::WorldSpace);
    kv->setSizeDelta({800, H});
    // Sits 0.004 units off the glass, because two surfaces at the same depth would flicker. Its
    // forward axis points into the screen, which makes the content readable from outside.
    kv->transform().setPositionAndRotation(pusat + normal * 0.004f, Quaternion::lookRotation(normal * -1.0f, atas));
    const float s = DynoHitung::SkalaKanvas(lebar, set->lossyScale().x);
    kv->transform().setLocalScale({s, s, s});
    Transform& k = kv->transform();
    // 8. The chart texture, once for every visit.
    if (!_texGrafik) _texGrafik = UiTexture::create(LebarTex, TinggiTex, {}, "GrafikDyno");
    if (_px.size() != static_cast<size_t>(LebarTex) * TinggiTex) _px.assign(static_cast<size_t>(LebarTex) * TinggiTex, CLatar);

    if (penuh) {
        // 9. Full layout: x fixed by the 800 width, y scaled by Q.
        const float Q = H / 450;
        // A positive factor means real units, otherwise percent of standard. SetTenaga makes the
        // same choice for the numbers, so labels and values have to agree.
        const bool dk = _faktorDk > 0;
        TeksL(k, "ZUP DYNO", TextAlignment::Left, true, 36, 20, 10 * Q, 300, 44, WKuning);
        // The lists gather the matching text of several screens, and one write later updates them
        // together.
        _tStatus.push_back(TeksL(k, "", TextAlignment::Right, false, 26, 330, 16 * Q, 450, 36, Putih));
        RectTransform* gr = RectTransform::create("Grafik", &k);
        Kotak(*gr, 20, 64 * Q, 530, 310 * Q);
        RawImage* ri = gr->gameObject().addComponent<RawImage>();
        // Full screens show the same texture, so a single upload refreshes them all.
        ri->setTexture(_texGrafik);
        ri->setRaycastTarget(false);
        TeksL(k, T("TENAGA"), TextAlignment::Left, true, 20, 24, 384 * Q, 160, 28, WDk);
        TeksL(k, T("TORSI"), TextAlignment::Left, true, 20, 190, 384 * Q, 160, 28, WNm);
        TeksL(k, "AFR", TextAlignment::Left, true, 20, 356, 384 * Q, 160, 28, WAfr);
        TeksL(k, "RPM", TextAlignment::Left, false, 20, 572, 66 * Q, 208, 26, WRedup);
        _tRpm.push_back(TeksL(k, "0", TextAlignment::Left, true, 56, 572, 86 * Q, 208, 64, Putih));
        TeksL(k, T("TENAGA") + (dk ? " (dk)" : " (% std)"), TextAlignment::Left, false, 20, 572, 158 * Q, 208, 26, WRedup);
        _tDk.push_back(TeksL(k, "0.0", TextAlignment::Left, true, 48, 572, 178 * Q, 208, 56, WDk));
        TeksL(k, T("TORSI") + (dk ? " (Nm)" : " (% std)"), TextAlignment::Left, false, 20, 572, 240 * Q, 208, 26, WRedup);
        _tNm.push_back(TeksL(k, "0.0", TextAlignment::Left, true, 48, 572, 260 * Q, 208, 56, WNm));
        TeksL(k, "AFR", TextAlignment::Left, false, 20, 572, 322 * Q, 208, 26, WRedup);
        _tAfr.push_back(TeksL(k, "0.0", TextAlignment::Left, true, 44, 572, 342 * Q, 208, 52, WAfr));
        // With the feature off the list stays empty and SegarkanSuhu returns at once.
        if (SUHU_DYNO) _tSuhu.push_back(TeksL(k, "", TextAlignment::Left, true, 26, 572, 398 * Q, 208, 36, WRedup));
        return;
    }
    // 10. The rider's layout.
    TeksL(k, "RPM", TextAlignment::Center, true, 44, 0, 0.06f * H, 800, 60, WRedup);
    _tRpm.push_back(TeksL(k, "0", TextAlignment::Center, true, 190, 0, 0.2f * H, 800, 220, Putih));
    RectTransform* dasar = RectTransform::create("BatangDasar", &k);
    Kotak(*dasar, 60, 0.8f * H, 680, 0.1f * H);
    Image* gd = dasar->gameObject().addComponent<Image>();
    gd->setColor({0.12f, 0.17f, 0.24f, 1});
    gd->setRaycastTarget(false);
    RectTransform* batang = RectTransform::create("Batang", &dasar->transform());
    // With both offsets at zero, the bar's width depends only on its right anchor. SegarkanLayar
    // sets that to the rpm share, so 0.5 fills 340 of the 680 units.
    batang->setAnchors({0, 0}, {0, 1});
    batang->setOffsetMin({0, 0});
    batang->setOffsetMax({0, 0});
    batang->setPivot({0, 0.5f});
    Image* gb = batang->gameObject().addComponent<Image>();
    gb->setColor(WKuning);
    gb->setRaycastTarget(false);
    // There is one bar handle, not a list: if several rider screens were built, only the last
    // one's bar would move.
    _batangRpm = batang;
    _gBatangRpm = gb;
}

// Drops the references without destroying any object. Otherwise the next build would add its texts
// behind those of the previous one.
void DynoRuang::KosongkanLayar() {
    for (auto* d : {&_tRpm, &_tDk, &_tNm, &_tAfr, &_tStatus, &_tSuhu}) d->clear();
    _batangRpm = nullptr;
    _gBatangRpm = nullptr;
}

// ---- the chart ---------------------------------------------------------------

void DynoRuang::Titik(int x, int y, uint32_t warna) {
    // Pixels outside the chart are dropped here, so the drawing code needs no clipping of its own.
    if (x < 0 || x >= LebarTex || y < 0 || y >= TinggiTex || _px.empty()) return;
    _px[static_cast<size_t>(x) + static_cast<size_t>(LebarTex) * y] = warna;
}

// Repaints the whole chart from back to front: ground, band, grid, then the previous run. It
// changes only the pixel buffer, so nothing is seen before Unggah, and new curves drawn earlier
// are wiped.
void DynoRuang::GambarLatar() {
    if (_px.size() != static_cast<size_t>(LebarTex) * TinggiTex) _px.assign(static_cast<size_t>(LebarTex) * TinggiTex, CLatar);
    std::fill(_px.begin(), _px.end(), CLatar);
    for (int y = 68; y <= 76; ++y)
        for (int x = 6; x <= 249; ++x) Titik(x, y, CPita);
    for (int i = 0; i <= 8; ++i) {
        // Nine upright lines from x = 6 to x = 250; i = 4 lands on 6 + 122 = 128.
        const int x = 6 + std::min(244 * i / 8, 249);
        for (int y = 6; y <= 138; ++y) Titik(x, y, CGaris);
    }
    // Five level lines, at 6, 39, 72, 105 and 138.
    for (int j = 0; j <= 4; ++j)
        for (int x = 6; x <= 250; ++x) Titik(x, 6 + 33 * j, CGaris);
    if (!_adaLama) return;
    for (int c = 0; c + 1 < TitikKurva; ++c) {
        // The previous run uses the same vertical scale as the new one, so the two can be compared
        // by eye.
        Garis(c, _nmLama[c], c + 1, _nmLama[c + 1], 0, _skalaY, CLama, false);
        Garis(c, _dkLama[c], c + 1, _dkLama[c + 1], 0, _skalaY, CLama, false);
    }
}

// Bresenham's line between two curve points, in whole numbers only. From pixel (0,0) to (3,1) it
// sets (0,0), (1,0), (2,1) and (3,1), so no gap opens between neighbouring points.
void DynoRuang::Garis(int i0, float v0, int i1, float v1, float min, float max, uint32_t warna, bool tebal) {
    int x0 = DynoHitung::XTitik(i0), y0 = DynoHitung::YNilai(v0, min, max);
    const int x1 = DynoHitung::XTitik(i1), y1 = DynoHitung::YNilai(v1, min, max);
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    // The normal way out is reaching the end pixel; the step limit guarantees an end in any case.
    for (int n = 0; n < 1024; ++n) {
        Titik(x0, y0, warna);
        // Thickness is one extra pixel at y + 1. At the edge of the chart Titik discards it.
        if (tebal) Titik(x0, y0 + 1, warna);
        if (x0 == x1 && y0 == y1) break;
        const int e = 2 * err;
        if (e > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void DynoRuang::Unggah() {
    UiTexture* tex = _texGrafik.get();
    if (!tex || _px.size() != static_cast<size_t>(LebarTex) * TinggiTex) return;
    // The colours are split into bytes by shifting, which gives red, green, blue, alpha whatever
    // the byte order of the machine. The whole texture is sent, so call this only after something
    // was drawn.
    std::vector<uint8_t> b(_px.size() * 4);
    for (size_t i = 0; i < _px.size(); ++i) {
        b[i * 4] = _px[i] & 255;
        b[i * 4 + 1] = (_px[i] >> 8) & 255;
        b[i * 4 + 2] = (_px[i] >> 16) & 255;
        b[i * 4 + 3] = (_px[i] >> 24) & 255;
    }
    tex->setPixels(std::move(b));
}

// ---- numbers and the feed ----------------------------------------------------

void DynoRuang::SetAngka(std::vector<Ref<Text>>& daftar, float nilai) {
    // The invariant culture keeps the decimal point the same in all languages.
    const std::string s = TextFormat::format(Culture::invariant(), "{0:F1}", nilai);
    for (auto& t : daftar)
        if (Text* x = t.get()) x->assignText(s);
}

// Torque goes through here as well and gets the same factor as power. Without a factor, 11 against
// a standard of 10 shows as 110%. The floor of 0.01 avoids dividing by a missing standard.
void DynoRuang::SetTenaga(std::vector<Ref<Text>>& daftar, float nilai, float standar) {
    if (_faktorDk > 0) {
        SetAngka(daftar, _faktorDk * nilai);
        return;
    }
    const std::string s =
        TextFormat::format(Culture::invariant(), "{0:F0}%", nilai / std::max(standar, 0.01f) * 100);
    for (auto& t : daftar)
        if (Text* x = t.get()) x->assignText(s);
}

RectTransform* DynoRuang::batangRpm() const { return _batangRpm.get(); }
Image* DynoRuang::gambarBatangRpm() const { return _gBatangRpm.get(); }

void DynoRuang::IsiStatus() {
    const bool ada = DynoManager::FITUR_AKTIF && !_motorID.empty();
    const DynoManager::Status st = ada ? DynoManager::StatusMotor(_motorID) : DynoManager::Status::Bawaan;
    const int skor = ada ? DynoManager::Skor(_motorID) : 0;
    // Packs status and score into one number for cheap comparison: status 2 with score 87 gives
    // 2087. The two stay distinct while the score is below 1000; -1 means there is no status.
    _kunciStatus = ada ? static_cast<int>(st) * 1000 + skor : -1;
    std::string teks;
    if (!ada)
        teks = T("SIAP DIGEBER");
    else if (st == DynoManager::Status::Standar)
        teks = T("MESIN STANDAR");
    else if (st == DynoManager::Status::Disetel)
        teks = T("SETELAN") + " " + std::to_string(skor) + "%";
    else if (st == DynoManager::Status::Belum)
        teks = T("BELUM DISETEL");
    else
        teks = T("SIAP DIGEBER");
    for (auto& t : _tStatus)
        if (Text* x = t.get()) x->assignText(teks);
}

void DynoRuang::SegarkanLayar(bool paksa) {
    // Rounded to steps of 50, so 6374 shows as 6350. This keeps the digits from flickering and
    // saves rewriting texts in most small changes.
    const float rpm = std::nearbyint(_rpm / 50) * 50;
    const bool beda = rpm != _rpmTampil;
    if (paksa || beda) {
        _rpmTampil = rpm;
        const std::string s = std::to_string(static_cast<int>(rpm));
        for (auto& t : _tRpm)
            if (Text* x = t.get()) x->assignText(s);
        // The bar takes the exact rpm, but moves only when the rounded value does.
        if (RectTransform* b = _batangRpm.get()) b->setAnchorMax({Mathf::clamp01(_rpm / std::max(_rpmMaks, 1.0f)), 1});
        if (Image* g = _gBatangRpm.get()) g->setColor(_rpm > 0.9f * _rpmMaks ? WDk : WKuning);
    }
    if (!_adaKurva) {
        if (paksa) {
            // NAN equals nothing, itself included, so the first real numbers after this are sure
            // to be written.
            _angkaTampil = {NAN, NAN, NAN};
            SetAngka(_tDk, 0);
            SetAngka(_tNm, 0);
            SetAngka(_tAfr, 0);
        }
        return;
    }
    // Maps progress from 0 to 1 onto the 64 curve points; 0.5 gives 31.5, which rounds to 32.
    const int f = std::clamp(static_cast<int>(std::nearbyint(_kemajuan * 63)), 0, 63);
    // Only the new pieces are added. Going from 10 to 12 draws 10-11 and 11-12, then uploads once.
    // The chart never shrinks here, so a new run needs _tergambar set back and a fresh background.
    if (f > _tergambar) {
        for (int g = _tergambar; g < f; ++g) {
            // The mixture has its own scale from 10 to 16. Torque and power share one, and power
            // is drawn last so that it lies on top where they cross.
            Garis(g, _afr[g], g + 1, _afr[g + 1], 10, 16, CAfr, false);
            Garis(g, _nm[g], g + 1, _nm[g + 1], 0, _skalaY, CNm, true);
            Garis(g, _dk[g], g + 1, _dk[g + 1], 0, _skalaY, CDk, true);
        }
        _tergambar = f;
        Unggah();
    }
    const bool lari = _geber && _gas > 0.5f;
    // During a pull the numbers follow the curve. Afterwards they show the peaks, and the mixture
    // at the last point.
    const std::array<float, 3> angka{lari ? _dk[f] : _dkPuncak, lari ? _nm[f] : _nmPuncak, _afr[lari ? f : 63]};
    // Held at the limiter the numbers stand still: nothing to format again.
    if (!paksa && angka == _angkaTampil) return;
    _angkaTampil = angka;
    SetTenaga(_tDk, angka[0], _dkStd);
    SetTenaga(_tNm, angka[1], _dkStd / 1.0394f);
    SetAngka(_tAfr, angka[2]);
}

void DynoRuang::SegarkanSuhu() {
    if (_tSuhu.empty()) return;
    const int c = static_cast<int>(std::nearbyint(MesinSuhu::KeCelsius(_suhuDyno)));
    const bool kunci = KunciPanas();
    // Temperature and lock in one number: 92 degrees gives 184, or 185 when locked. Either change
    // triggers a rewrite, nothing else does.
    const int kunciTampil = 2 * c + (kunci ? 1 : 0);
    if (kunciTampil == _suhuTampil) return;
    _suhuTampil = kunciTampil;
    // The literal is split before the C because C is a hex digit and would be read as part of the
    // escape.
    std::string teks = T("SUHU") + " " + std::to_string(c) + "\xC2\xB0" "C";
    if (kunci) teks += " \xC2\xB7 " + T("TUNGGU DINGIN");
    // The lock shows red at any temperature; otherwise the colour follows the raw value, not the
    // degrees.
    const Color w = kunci || _suhuDyno >= 0.85f ? WDk : _suhuDyno >= 0.6f ? WKuning : Putih;
    for (auto& t : _tSuhu)
        if (Text* x = t.get()) {
            x->assignText(teks);
            x->setColor(w);
        }
}

// ---- taps --------------------------------------------------------------------

void DynoRuang::Ketuk(const Vector2& layar) {
    // While a screen is in focus, a tap anywhere in the room leads back out.
    if (_fokus >= 0) {
        Kembali();
        return;
    }
    Camera* kam = _kam.get();
    if (!kam || _jumlahLayar == 0) return;
    const Ray ray = kam->screenPointToRay(Vector3{layar.x, layar.y, 0});
    std::array<RaycastHit, 32> kena{};
    // Looks 30 units far and includes triggers, without which the tap boxes would not be hit.
    const int n = Physics::raycastAll(ray, kena, 30, PhysicsLayers::kAllLayers, QueryTriggerInteraction::Collide);
    int terbaik = -1;
    float jarak = 1e30f;
    for (int h = 0; h < n; ++h) {
        const ColliderComponent* c = ColliderComponent::of(kena[h].collider);
        for (int i = 0; i < _jumlahLayar; ++i)
            if (c && _klikLayar[i].get() == c && kena[h].distance < jarak) {
                jarak = kena[h].distance;
                terbaik = i;
            }
    }
    if (terbaik < 0) return;
    // Setting the index is enough to move the view: SetelahUpdate eases towards the screen from
    // now on, and GerakKamera stops orbiting.
    _fokus = terbaik;
    Log::info(TextFormat::format(Culture::invariant(), "[Dyno] layar {0} diketuk \xE2\x86\x92 kamera mendekat", terbaik));
    if (Button* b = _btnKembali.get()) b->gameObject().setActive(true);
    if (CanvasGroup* g = _grupPetunjuk.get()) g->setAlpha(0);
}

}  // namespace zup::game
