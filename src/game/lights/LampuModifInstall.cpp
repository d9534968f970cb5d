// The lamp parts' component kinds for part templates: the LED-matrix tail
// lamp and the bi-LED headlight pieces, each built with its settings.
#include "game/catalogue/SetelanKomponen.h"
#include "game/catalogue/TemplateNodes.h"
#include "game/lights/BiledGarisAnimator.h"
#include "game/lights/BiledIkutLensa.h"
#include "game/lights/BiledMioSporty.h"
#include "game/lights/BiledModif.h"
#include "game/lights/BiledSharinganAnimator.h"
#include "game/lights/LightsInstall.h"
#include "game/lights/StoplampModif.h"
#include "platform/core/GameObject.h"
#include "platform/json/JsonValue.h"
#include "platform/render/Material.h"
#include "platform/render/TextureAsset.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

namespace {

// The calls are chained with &&, so the first one to return false ends the reading and the
// settings after it are not touched. Fields read before that point keep their new values, which
// does no lasting harm because daftar destroys the component when a reader fails.
bool bacaStoplamp(SetelanKomponen& s, StoplampModif& c) {
    return s.daftarRenderer("remRenderers", c.remRenderers) && s.warna("remWarnaDiam", c.remWarnaDiam) &&
           s.angka("remIntensitasDiam", c.remIntensitasDiam) && s.warna("remWarna", c.remWarna) &&
           s.angka("remIntensitas", c.remIntensitas) && s.renderer("drlRenderer", c.drlRenderer) &&
           s.warna("drlWarnaDiam", c.drlWarnaDiam) && s.angka("drlIntensitasDiam", c.drlIntensitasDiam) &&
           s.daftarRenderer("seinKiri", c.seinKiri) && s.daftarRenderer("seinKanan", c.seinKanan) &&
           s.warna("seinWarna", c.seinWarna) && s.angka("seinIntensitas", c.seinIntensitas) &&
           s.renderer("layarRenderer", c.layarRenderer) && s.teks("teksDefault", c.teksDefault) &&
           s.angka("layarIntensitas", c.layarIntensitas) && s.angka("fpsLayar", c.fpsLayar) &&
           s.bulat("animasi", c.animasi);
}

// Keys and fields share their names, and left and right are read separately, so a new per-side
// setting needs two links in this chain.
bool bacaBiled(SetelanKomponen& s, BiledModif& c) {
    return s.saklar("gantiKiri", c.gantiKiri) && s.saklar("gantiKanan", c.gantiKanan) &&
           s.daftarRenderer("cincinKiri", c.cincinKiri) && s.daftarRenderer("cincinKanan", c.cincinKanan) &&
           s.renderer("lensaKiri", c.lensaKiri) && s.renderer("lensaKanan", c.lensaKanan) &&
           s.daftarTeks("bawaanKiri", c.bawaanKiri) && s.daftarTeks("bawaanKanan", c.bawaanKanan) &&
           s.daftarTeks("bawaanDuaSisi", c.bawaanDuaSisi);
}

bool bacaIkutLensa(SetelanKomponen& s, BiledIkutLensa& c) { return s.renderer("sumber", c.sumber); }

bool bacaGaris(SetelanKomponen& s, BiledGarisAnimator& c) {
    return s.daftarRenderer("urut", c.urut) && s.daftarRenderer("ikut", c.ikut) && s.angka("periode", c.periode) &&
           s.angka("ekor", c.ekor) && s.angka("redup", c.redup) && s.angka("intensitas", c.intensitas) &&
           s.angka("updatePerDetik", c.updatePerDetik);
}

// Takes the error text itself, unlike the other readers here, because the step list is walked by
// hand and needs its own messages.
bool bacaSharingan(SetelanKomponen& s, BiledSharinganAnimator& c, std::string& error) {
    if (!s.renderer("layarA", c.layarA) || !s.renderer("layarB", c.layarB) || !s.angka("emisi", c.emisi) ||
        !s.warna("dasar", c.dasar) || !s.angka("transisi", c.transisi))
        return false;
    const JsonValue* u = s.nilai("urutan");
    // A missing list is allowed and leaves the steps the component already has.
    if (!u) return true;
    if (!u->isArray()) return error = "'urutan' must be a list of steps", false;
    // The list from the file replaces the existing steps instead of extending them, so an empty
    // list leaves none.
    c.urutan.clear();
    for (size_t i = 0; i < u->size(); ++i) {
        const JsonValue& e = u->at(i);
        const JsonValue* k = e.find("kotak");
        const JsonValue* d = e.find("durasi");
        const JsonValue* p = e.find("putar");
        const auto kotak = k ? k->asInt64() : std::nullopt;
        const auto durasi = d ? d->asFloat() : std::nullopt;
        // A missing 'putar' counts as 0, but one that is present and not a number gives an empty
        // optional and fails below. A step with 'kotak' 3 and 'durasi' 0.5 is therefore stored as
        // 3, 0.5, 0.
        const auto putar = p ? p->asFloat() : std::optional<float>(0.0f);
        // The range is tested on the 64-bit value before the cast to int, so a huge number is
        // rejected rather than cut down to one that happens to fit. 0 and 15 pass, -1 and 16 do
        // not.
        if (!kotak || !durasi || !putar || *kotak < 0 || *kotak > 15)
            return error = "a step of 'urutan' needs 'kotak' 0 to 15, 'durasi' and 'putar'", false;
        c.urutan.push_back({static_cast<int>(*kotak), *durasi, *putar});
    }
    return true;
}

// Mixes plain values with lists of objects, positions, rotations and scales. As in the other
// chains, the order of the links decides which bad setting stops the reading first.
bool bacaMio(SetelanKomponen& s, BiledMioSporty& c) {
    return s.daftarTeks("sembunyiNama", c.sembunyiNama) && s.teks("indukSein", c.indukSein) &&
           s.daftarObjek("seinObjek", c.seinObjek) && s.daftarVektor("seinPos", c.seinPos) &&
           s.daftarRotasi("seinRot", c.seinRot) && s.daftarVektor("seinSkala", c.seinSkala) &&
           s.daftarRenderer("seinKiri", c.seinKiri) && s.daftarRenderer("seinKanan", c.seinKanan) &&
           s.warna("drlWarna", c.drlWarna) && s.angka("drlIntensitas", c.drlIntensitas) &&
           s.warna("seinWarna", c.seinWarna) && s.angka("seinIntensitas", c.seinIntensitas) &&
           s.angka("jedaRunning", c.jedaRunning) && s.teks("mountKepala", c.mountKepala) &&
           s.matriks("relKepala", c.relKepala) && s.saklar("ikutKepala", c.ikutKepala) &&
           s.teks("syaratNama", c.syaratNama) && s.saklar("matiinObjek", c.matiinObjek);
}

// One kind: the component is added, then its settings read; a bad setting removes it again.
template <class T, class Baca>
void daftar(const char* jenis, Baca baca) {
    // The reader is captured by copy, because the registered function runs after daftar has
    // returned. T is fixed per registration, so one body serves all the kinds below.
    TemplateNodes::TambahKomponen(jenis, [baca](const JsonValue& setelan, GameObject& go, std::string& error) {
        T* c = go.addComponent<T>();
        if (!c) return error = "could not be added", false;
        SetelanKomponen s(setelan, go, error);
        // selesai is asked after the reader has gone through its settings, and a false from either
        // one drops the component.
        if (baca(s, *c, error) && s.selesai()) return true;
        // Removal happens before the failure is returned, so the caller does not get back a node
        // that still carries a half-configured component.
        destroyImmediate(c);
        return false;
    });
}

// A node's "petaLampu": a picture its renderer shows as base and glow (the iris atlas), on its own material.
bool bacaPeta(const JsonValue& v, GameObject& go, std::string& error) {
    // The checks run from the value to the renderer, the picture and the material, and nothing is
    // changed until all have passed. A failure therefore leaves the node's material as it was.
    const auto jalur = v.asString();
    if (!jalur) return error = "'petaLampu' must be a picture path in node " + go.name(), false;
    MeshRenderer* r = go.getComponent<MeshRenderer>();
    if (!r) return error = "'petaLampu' needs a primitive in node " + go.name(), false;
    auto tex = TextureAsset::load(std::string(*jalur));
    if (!tex) return error = "missing picture " + std::string(*jalur) + " in node " + go.name(), false;
    const std::shared_ptr<Material> m = r->material();
    if (!m) return error = "no material in node " + go.name(), false;
    // Both slots share one loaded texture, so the glow has the same shapes as the base picture.
    m->setTexture("_BaseMap", tex);
    m->setTexture("_EmissionMap", tex);
    return true;
}

}  // namespace

// Registers one node key and six component kinds. The strings are the names templates must use, so
// renaming one breaks the templates that mention it.
void installLampuModif() {
    TemplateNodes::TambahKunci("petaLampu", bacaPeta);
    // The small lambdas adapt two-argument readers to the three-argument call in daftar. They can
    // ignore the error parameter because SetelanKomponen was built with the same string.
    daftar<StoplampModif>("StoplampModif", [](SetelanKomponen& s, StoplampModif& c, std::string&) {
        return bacaStoplamp(s, c);
    });
    daftar<BiledModif>("BiledModif", [](SetelanKomponen& s, BiledModif& c, std::string&) { return bacaBiled(s, c); });
    daftar<BiledIkutLensa>("BiledIkutLensa",
                           [](SetelanKomponen& s, BiledIkutLensa& c, std::string&) { return bacaIkutLensa(s, c); });
    daftar<BiledGarisAnimator>("BiledGarisAnimator",
                               [](SetelanKomponen& s, BiledGarisAnimator& c, std::string&) { return bacaGaris(s, c); });
    // Passed directly, since its signature already matches what daftar calls.
    daftar<BiledSharinganAnimator>("BiledSharinganAnimator", bacaSharingan);
    daftar<BiledMioSporty>("BiledMioSporty",
                           [](SetelanKomponen& s, BiledMioSporty& c, std::string&) { return bacaMio(s, c); });
}

}  // namespace zup::game
