/*
 * Keeps short coloured text pieces for each motor, shares them with a room and draws them over a
 * label mesh. Tulis and Urai convert between the pieces and one string, used both in the
 * preferences and on the network. Ambil chooses the source for a motor: preview, then room data,
 * then the local store. Saving or previewing raises a shared event, which enabled components
 * answer with Segarkan; TerimaJaringan calls Segarkan directly. Segarkan draws only after
 * SiapkanAkar has found the label's plane and made the text root.
 */
#include "game/decor/JerigenTeks.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/CatalogueServices.h"
#include "game/catalogue/MotorModManager.h"
#include "game/fitment/PaddockSetelan.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Base64.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/NumberParse.h"
#include "platform/text/Utf16.h"
#include "platform/uidraw/WorldText.h"

namespace zup::game {
namespace {

// Empty fields are kept, so "a||b" gives "a", "" and "b" and field numbers stay fixed. The views
// point into s, which must outlive them.
std::vector<std::string_view> pecah(std::string_view s, char c) {
    std::vector<std::string_view> out;
    size_t awal = 0;
    while (true) {
        const size_t p = s.find(c, awal);
        if (p == std::string_view::npos) {
            out.push_back(s.substr(awal));
            return out;
        }
        out.push_back(s.substr(awal, p - awal));
        awal = p + 1;
    }
}

// Wider spaces from 0x2000 up are not listed because Bersihkan has dropped them before trimming.
bool spasi(char16_t c) {
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An HTML colour code without its "#": 3, 4, 6 or 8 hexadecimal digits.
std::optional<Color32> warnaHtml(std::string_view s) {
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return std::nullopt;
    std::array<int, 4> k{0, 0, 0, 255};
    const bool pendek = s.size() <= 4;
    const size_t n = pendek ? s.size() : s.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        if (pendek) {
            const int d = hexDigit(s[i]);
            if (d < 0) return std::nullopt;
            // A short digit stands for itself doubled: "F80" gives 255, 136 and 0, with alpha left
            // at 255.
            k[i] = d * 17;
        } else {
            const int a = hexDigit(s[2 * i]), b = hexDigit(s[2 * i + 1]);
            if (a < 0 || b < 0) return std::nullopt;
            k[i] = a * 16 + b;
        }
    }
    return Color32{static_cast<uint8_t>(k[0]), static_cast<uint8_t>(k[1]), static_cast<uint8_t>(k[2]),
                   static_cast<uint8_t>(k[3])};
}

Color keWarna(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace

Event<>& JerigenTeks::Berubah() {
    // Created on first use and shared by all components, whatever motor they belong to.
    static Event<> e;
    return e;
}

std::string JerigenTeks::Hex(const Color32& c) {
    static constexpr char kDigit[] = "0123456789ABCDEF";
    std::string s;
    // Alpha is not written, so a colour read back from this text is fully opaque.
    for (uint8_t v : {c.r, c.g, c.b}) {
        s += kDigit[v >> 4];
        s += kDigit[v & 15];
    }
    return s;
}

// The invariant culture keeps the decimal point whatever the device language, so P can read the
// text on another device.
std::string JerigenTeks::F(float v) { return NumberFormat::format(v, "0.####", Culture::invariant()); }

float JerigenTeks::P(std::string_view teks, float bawaan) {
    auto v = NumberParse::parseFloat(teks, Culture::invariant(), NumberStyle::Float, NonFinite::Refuse);
    return v && std::isfinite(*v) ? *v : bawaan;
}

float JerigenTeks::PutarSah(float derajat) {
    // At the written precision and within [-180, 180): 180 and -180 are one turn, and a
    // turn must read back from its own text as itself.
    auto tulisan = [](double v) { return std::round(v * 1e4) / 1e4; };
    // 270 becomes 450, then 90, then -90. For -190 the remainder is -10, which is lifted to 350
    // and gives 170.
    const double d = std::fmod(tulisan(static_cast<double>(derajat)) + 180.0, 360.0);
    double t = tulisan((d < 0 ? d + 360.0 : d) - 180.0);
    // Keeps the upper end open if the second rounding lands on 180.
    if (t >= 180.0) t = -180.0;
    return static_cast<float>(t);
}

// Cleaning a clean text changes nothing, so writing, reading and drawing can each call this.
std::string JerigenTeks::Bersihkan(std::string_view teks) {
    if (teks.empty()) return {};
    const std::u16string asal = Utf16::fromUtf8(teks);
    std::u16string out;
    int baris = 1;
    for (char16_t c : asal) {
        // Both halves of a surrogate pair go, so no broken half remains. The upper limit also
        // removes curly quotes and other signs from 0x2000 up.
        if ((c >= 0xD800 && c <= 0xDFFF) || c == u'\t' || c == u'\r' || c > 0x1FFF) continue;
        if (c == u'\n') {
            // Only the surplus break is dropped, not the text after it: with a limit of two lines,
            // "a", "b", "c" become "a" and "bc".
            if (baris > MAKS_BARIS - 1) continue;
            ++baris;
        }
        out += c;
        // The limit counts UTF-16 units before trimming, so leading spaces use up part of it.
        if (out.size() > MAKS_HURUF - 1) break;
    }
    // Trims both ends; a text of spaces alone ends with a equal to b and comes out empty.
    size_t a = 0, b = out.size();
    while (a < b && spasi(out[a])) ++a;
    while (b > a && spasi(out[b - 1])) --b;
    return Utf16::toUtf8(std::u16string_view(out).substr(a, b - a));
}

std::string JerigenTeks::Tulis(const Isi* isi) {
    if (!isi) return {};
    // Each piece follows as ";font|colour|x|y|size|turn|text". Base64 keeps line breaks, ";" and
    // "|" in the text from splitting the record. Values are written as they are; Urai brings them
    // into range.
    std::string s = "2";
    int ditulis = 0;
    for (const Potong& p : isi->potong) {
        if (ditulis >= MAKS_POTONG) break;
        const std::string teks = Bersihkan(p.teks);
        if (teks.empty()) continue;
        s += ";" + std::to_string(p.font) + "|" + Hex(p.warna) + "|" + F(p.x) + "|" + F(p.y) + "|" + F(p.ukuran) +
             "|" + F(p.putar) + "|" + Base64::encode(std::string_view(teks));
        ++ditulis;
    }
    // With nothing written the result is empty rather than a bare "2", and Simpan takes that as a
    // request to delete.
    return ditulis == 0 ? std::string{} : s;
}

std::optional<JerigenTeks::Potong> JerigenTeks::UraiPotong(std::string_view font, std::string_view warna,
                                                           std::string_view base64) {
    Potong p;
    // A bad font number keeps the default and a bad colour takes the first palette entry. Only the
    // text is essential: if it cannot be decoded or is empty after cleaning, the piece is dropped.
    if (auto f = NumberParse::parseInt32(font); f && *f >= 0 && *f <= 2) p.font = *f;
    p.warna = warnaHtml(warna).value_or(WARNA[0]);
    auto bytes = Base64::decode(base64);
    if (!bytes) return std::nullopt;
    const std::string utf8(bytes->begin(), bytes->end());
    if (!Utf16::isValidUtf8(utf8)) return std::nullopt;
    p.teks = Bersihkan(utf8);
    if (p.teks.empty()) return std::nullopt;
    return p;
}

JerigenTeks::Isi JerigenTeks::Urai(std::string_view s) {
    Isi isi;
    if (s.empty()) return isi;
    // Without the "2;" prefix the string is read as a single "font|colour|text" piece, with
    // default place, size and turn.
    if (!s.starts_with("2;")) {
        const auto f = pecah(s, '|');
        if (f.size() >= 3)
            if (auto p = UraiPotong(f[0], f[1], f[2])) isi.potong.push_back(std::move(*p));
        return isi;
    }
    for (std::string_view rekam : pecah(s.substr(2), ';')) {
        if (static_cast<int>(isi.potong.size()) >= MAKS_POTONG) break;
        const auto f = pecah(rekam, '|');
        // A short record is skipped alone and the others still load; fields past the seventh are
        // ignored.
        if (f.size() < 7) continue;
        auto p = UraiPotong(f[0], f[1], f[6]);
        if (!p) continue;
        // The string may come from the store or from a room, so each number is forced into range.
        // Unreadable ones take the default given to P.
        p->x = std::clamp(P(f[2], 0), -GESER_X, GESER_X);
        p->y = std::clamp(P(f[3], 0), GESER_Y_BAWAH, GESER_Y_ATAS);
        p->ukuran = std::clamp(P(f[4], UKURAN_BAWAAN), UKURAN_MIN, UKURAN_MAKS);
        p->putar = PutarSah(P(f[5], 0));
        isi.potong.push_back(std::move(*p));
    }
    return isi;
}

JerigenTeks::Isi JerigenTeks::BacaTersimpan(const std::string& motorId) {
    if (motorId.empty()) return Polos();
    return Urai(CatalogueServices::Prefs().getString(Kunci(motorId)));
}

void JerigenTeks::Simpan(const std::string& motorId, const Isi& isi) {
    if (motorId.empty()) return;
    const std::string s = Tulis(isi);
    PreferenceStore& prefs = CatalogueServices::Prefs();
    if (!s.empty()) {
        prefs.setString(Kunci(motorId), s);
    } else {
        prefs.deleteKey(Kunci(motorId));
    }
    // The store is changed before Kabari, because the listeners read it back through Ambil.
    CatalogueServices::MintaSimpan();
    Kabari();
}

JerigenTeks::Isi JerigenTeks::Ambil(const MotorModManager* motor) {
    if (!motor) return Polos();
    const Transform* akar = &motor->transform();
    // The preview wins, but only on its own motor, so unsaved edits show there and nowhere else.
    if (praAda_ && _praMotor.get() == akar) return _praIsi;
    // Room data ends the search even when it holds no pieces. The local store serves the local
    // motor only; any other motor without room data stays blank.
    if (auto* j = motor->gameObject().getComponent<JerigenTeksJaringan>()) return j->isi;
    if (PaddockSetelan::MotorLokal(&motor->gameObject())) return BacaTersimpan(motor->motorIDString);
    return Polos();
}

void JerigenTeks::SetPratinjau(Transform* motorRoot, const Isi& isi) {
    _praMotor = motorRoot;
    _praIsi = isi;
    // Motor, pieces and flag are all in place before Kabari, since the redraw reads them together.
    praAda_ = true;
    Kabari();
}

void JerigenTeks::HapusPratinjau() {
    // Without a preview nothing changes, so no redraw is raised.
    if (!praAda_) return;
    praAda_ = false;
    _praMotor.reset();
    _praIsi = Polos();
    Kabari();
}

void JerigenTeks::Kabari() {
    if (Berubah().count() > 0) Berubah().raise();
}

std::optional<std::string> JerigenTeks::DataJaringan(const std::string& motorId) {
    if (motorId.empty()) return std::nullopt;
    // Sends the stored string, never the preview.
    std::string s = CatalogueServices::Prefs().getString(Kunci(motorId));
    // "||" separates the modification list's entries: a damaged store must not add entries of its own.
    if (s.empty() || s.find("||") != std::string::npos) return std::nullopt;
    return s;
}

void JerigenTeks::TerimaJaringan(GameObject* motor, std::string_view s) {
    if (!motor) return;
    auto* j = motor->getComponent<JerigenTeksJaringan>();
    // Added even for an empty string: from then on Ambil uses the room's answer for this motor
    // instead of the local store.
    if (!j) j = motor->addComponent<JerigenTeksJaringan>();
    j->isi = Urai(s);
    std::string teks;
    for (const Potong& p : j->isi.potong) teks += (teks.empty() ? "" : " / ") + p.teks;
    const auto* m = motor->getComponent<MotorModManager>();
    Log::info("[JerigenTeks] " + (m ? m->motorIDString : motor->name()) + " dari room: " +
              std::to_string(j->isi.potong.size()) + " potong" + (teks.empty() ? "" : ": " + teks));
    // Called directly instead of through Kabari, so only this motor's labels redraw.
    for (JerigenTeks* t : motor->getComponentsInChildren<JerigenTeks>(true)) t->Segarkan();
}

// ---------------------------------------------------------------- the component

Transform* JerigenTeks::CariAnak(Transform* t, std::string_view nama) {
    // Depth first, starting with t itself; the first match wins when names repeat.
    if (!t) return nullptr;
    if (t->gameObject().name() == nama) return t;
    for (size_t i = 0; i < t->childCount(); ++i)
        if (Transform* h = CariAnak(t->getChild(i), nama)) return h;
    return nullptr;
}

void JerigenTeks::awake() { SiapkanAkar(); }

void JerigenTeks::onEnable() {
    // Drops an earlier subscription so that one change never redraws this component twice.
    if (_berlangganan) Berubah().remove(_langganan);
    // The handler holds a Ref, not a bare pointer, and checks it before use, so a destroyed
    // component is skipped.
    Ref<JerigenTeks> self = this;
    _langganan = Berubah().add([self] {
        if (JerigenTeks* t = self.get()) t->Segarkan();
    });
    _berlangganan = true;
    _mm = getComponentInParent<MotorModManager>(true);
    // Catches up with changes raised while the component was disabled.
    Segarkan();
}

void JerigenTeks::onDisable() {
    if (_berlangganan) Berubah().remove(_langganan);
    _berlangganan = false;
}

void JerigenTeks::onDestroy() {
    // The flag makes this a no-op when onDisable has already unsubscribed.
    if (_berlangganan) Berubah().remove(_langganan);
    _berlangganan = false;
}

void JerigenTeks::SiapkanAkar() {
    // Once the root exists this returns at once. A failed attempt leaves _akar empty, so the next
    // Segarkan tries again.
    if (_akar) return;
    MeshFilter* lf = label.get();
    if (!lf) {
        if (Transform* t = CariAnak(&transform(), NAMA_LABEL)) lf = t->gameObject().getComponent<MeshFilter>();
        label = lf;
    }
    if (!lf || !lf->sharedMesh) {
        Log::warning("[JerigenTeks] bidang label tidak ada di " + gameObject().name());
        return;
    }
    const Mesh& m = *lf->sharedMesh;
    // The corners are found by matching uv[i] to v[i], so the mesh must be readable and have one
    // UV for each vertex.
    if (!m.isReadable() || m.vertices().size() < 3 || m.uv(0).size() != m.vertices().size()) {
        Log::warning("[JerigenTeks] mesh label tanpa UV / tidak terbaca");
        return;
    }
    const auto& v = m.vertices();
    const auto& uv = m.uv(0);
    // Finds the corners by UV, so text follows the label's artwork however the mesh is turned. On
    // a unit square, (0,0) has the least x+y, (1,0) the greatest x-y and (0,1) the greatest y-x.
    size_t a = 0, b = 0, c = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        if (uv[i].x + uv[i].y < uv[a].x + uv[a].y) a = i;
        if (uv[i].x - uv[i].y > uv[b].x - uv[b].y) b = i;
        if (uv[i].y - uv[i].x > uv[c].y - uv[c].x) c = i;
    }
    Transform& lt = lf->transform();
    const Vector3 A = lt.transformPoint(v[a]), B = lt.transformPoint(v[b]), C = lt.transformPoint(v[c]);
    const Vector3 kanan = B - A, atas = C - A;
    // Edges shorter than 0.0001 give no usable plane, so no root is made.
    if (kanan.sqrMagnitude() < 1e-8f || atas.sqrMagnitude() < 1e-8f) return;
    Vector3 n = Vector3::cross(kanan, atas);
    n = n.magnitude() > 1e-5f ? n.normalized() : Vector3{0, 0, 0};
    GameObject* go = GameObject::create("TeksJerigen");
    go->setLayer(gameObject().layer());
    go->transform().setParent(&lt, false);
    const Vector3 atasN = atas.magnitude() > 1e-5f ? atas.normalized() : Vector3{0, 0, 0};
    // Half of both edges from A is the label's centre. The 0.0004 shift along the normal keeps the
    // text from lying in the same plane as the label.
    go->transform().setPositionAndRotation(A + (kanan + atas) * 0.5f - n * 0.0004f, Quaternion::lookRotation(n, atasN));
    const Vector3 s = lt.lossyScale();
    // Cancels the parent's scale so that text sizes are in world units: a scale of 2 gives 0.5.
    // The floor prevents division by zero.
    go->transform().setLocalScale({1 / std::max(std::fabs(s.x), 1e-4f), 1 / std::max(std::fabs(s.y), 1e-4f),
                                   1 / std::max(std::fabs(s.z), 1e-4f)});
    _akar = &go->transform();
    // Done last, so the label's own picture stays visible whenever an earlier step gave up.
    if (auto* r = lt.gameObject().getComponent<MeshRenderer>()) r->enabled = false;
}

WorldText* JerigenTeks::Tmp(int i) {
    // Grows the pool up to index i and reuses what is there. The root must exist, because new
    // objects are parented to it.
    while (static_cast<int>(_tmp.size()) < i + 1) {
        const int k = static_cast<int>(_tmp.size());
        GameObject* go = GameObject::create("Potong_" + std::to_string(k));
        go->setLayer(gameObject().layer());
        go->transform().setParent(_akar.get(), false);
        auto* t = go->addComponent<WorldText>();
        if (!font.empty() && font[0]) t->setFont(font[0]);
        t->setBoxSize({0.2f, 0.05f});
        t->setLineSpacing(-10);
        _tmp.push_back(t);
    }
    return _tmp[static_cast<size_t>(i)].get();
}

void JerigenTeks::Segarkan() {
    SiapkanAkar();
    if (!_akar) return;
    if (!_mm) _mm = getComponentInParent<MotorModManager>(true);
    const Isi isi = Ambil(_mm.get());
    // Counts drawn pieces, not list positions, so an empty piece leaves no gap in the pool.
    int k = 0;
    for (const Potong& p : isi.potong) {
        if (k >= MAKS_POTONG) break;
        // Cleaned and clamped again because a preview gets here without passing through Urai.
        const std::string teks = Bersihkan(p.teks);
        if (teks.empty()) continue;
        WorldText* t = Tmp(k);
        if (!t) break;
        if (!t->enabled) t->enabled = true;
        // A font number with no loaded font keeps the one the text already has.
        if (p.font >= 0 && p.font < static_cast<int>(font.size()) && font[static_cast<size_t>(p.font)] &&
            font[static_cast<size_t>(p.font)] != t->font())
            t->setFont(font[static_cast<size_t>(p.font)]);
        t->setColor(keWarna(p.warna));
        t->setFontSize(std::clamp(p.ukuran, UKURAN_MIN, UKURAN_MAKS));
        t->setText(teks);
        t->transform().setLocalPosition(
            {std::clamp(p.x, -GESER_X, GESER_X), std::clamp(p.y, GESER_Y_BAWAH, GESER_Y_ATAS), 0});
        // The sign is flipped: a turn of 90 becomes -90 about the forward axis.
        t->transform().setLocalRotation(Quaternion::angleAxis(-p.putar, Vector3::forward()));
        t->gameObject().setActive(true);
        ++k;
    }
    // Leftover texts are hidden, not destroyed: going from three pieces to one hides the second
    // and third for later reuse.
    for (size_t i = static_cast<size_t>(k); i < _tmp.size(); ++i)
        if (WorldText* t = _tmp[i].get()) t->gameObject().setActive(false);
}

}  // namespace zup::game
