/*
 * Builds a complete SelangLentur hose in code, so that tests can bend it, spoil its data or hang
 * meshes on it without loading a part. A test fills in a Rancangan, passes it to buat, and then
 * either runs frames or calls cek to run one check directly. The hose code keeps static state,
 * which the fixture clears before and after each test.
 */
#pragma once
// A hose on the editor's test bike: seven points along -z at 1 m, seen from the side by the
// fixture's camera, with optional mesh, layers, followers and a see-through body name.
#include <memory>
#include <string>
#include <vector>

#include "FitmentEditorFixture.h"
#include "game/fitment/SelangLentur.h"
#include "game/ride/BikeNetView.h"
#include "platform/render/Material.h"

namespace zup::game::test {

class SelangTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        SelangLentur::BersihStatik();
    }
    void TearDown() override {
        // Tests install lookups and panel hooks that capture their own locals, and these hooks are
        // static, so they are dropped before the next test can call them.
        BikeNetView::setLookup(nullptr);
        SelangLentur::pastikanPanel = nullptr;
        SelangLentur::BersihStatik();
        EditorTest::TearDown();
    }

    // A 40 cm hose along -z at 1 m, seen from the side by the fixture's camera: base, three bends
    // (bends 4 and 5 off at the head), head.
    struct Rancangan {
        std::string nama = "Selang";
        // Number of bends that are on; the remaining bend points are parked at the head.
        int lekuk = 3;
        bool pipa = false;
        // Below 7 the last points are left out, which gives a hose with incomplete data.
        int jumlahTitik = 7;
        // Leaves the entry of point 3 null, while its default pose is still recorded.
        bool kosong = false;
        // Null puts the hose on the test bike.
        GameObject* induk = nullptr;
        Vector3 pos{0, 1, 0};
        std::shared_ptr<SelangLenturBentuk> bentuk;
        bool mesh = false;
        std::vector<MeshFilter*> sarung;
        std::vector<GameObject*> ikut;
        float batas = 0.05f;
        std::string badan;
    };
    SelangLentur* buat(const Rancangan& r) {
        GameObject* g = GameObject::create(r.nama, &(r.induk ? r.induk : motor)->transform());
        // The object stays inactive while it is filled in, so that the hose wakes with all of its
        // data at the end of buat and not half built.
        g->setActive(false);
        g->transform().setLocalPosition(r.pos);
        const Quaternion maju = Quaternion::lookRotation({0, 0, -1}, Vector3::up());
        const Vector3 pos[7] = {{0, 0, 0.2f}, {0, 0.04f, 0.1f}, {0, 0.05f, 0}, {0, 0.04f, -0.1f},
                                {0, 0, -0.2f}, {0, 0, -0.2f}, {0, 0, -0.2f}};
        auto* s = g->addComponent<SelangLentur>();
        s->namaTampil = "Selang Uji";
        s->lekukBawaan = r.lekuk;
        s->jari = 0.01f;
        s->panjangBawaan = 0.4f;
        s->batasJarak = r.batas;
        s->kunciTebal = r.pipa;
        for (int i = 0; i < r.jumlahTitik; ++i) {
            // With three bends on, points 4 and 5 are off and take the head's place, pos[4], as
            // does point 6.
            const Vector3 p = i >= 1 && i <= 5 && i > r.lekuk ? pos[4] : pos[i == 6 ? 4 : i];
            // Whether a bend is on is stored in its rotation: identity for on, the turned-over
            // ROT_MATI for off. The base and head face along the hose.
            const Quaternion q = i == 0 || i == 6 ? maju : (i <= r.lekuk ? Quaternion::identity() : SelangLentur::ROT_MATI);
            GameObject* t = GameObject::create(r.nama + "_T" + std::to_string(i), &g->transform());
            t->transform().setLocalPositionAndRotation(p, q);
            t->addComponent<MeshFilter>();
            t->addComponent<MeshRenderer>()->enabled = false;
            t->addComponent<FitmentPart>();
            auto* m = t->addComponent<SelangLenturTitik>();
            m->selang = s;
            m->indeks = i;
            s->titik.emplace_back(r.kosong && i == 3 ? nullptr : t);
            s->posBawaan.push_back(p);
            s->rotBawaan.push_back(q);
        }
        // Fills the pose lists up to seven again, so that the point list alone is short.
        if (r.jumlahTitik < 7) {
            s->posBawaan.resize(7);
            s->rotBawaan.resize(7, Quaternion::identity());
        }
        s->bahanPegangan = std::make_shared<Material>();
        // Gives the material the ring property; a material without it would get no ring copy when
        // selected.
        s->bahanPegangan->setFloat(SelangLentur::CincinID, 0);
        if (r.mesh) {
            asli = MeshPrimitives::cube();
            g->addComponent<MeshFilter>()->sharedMesh = asli;
            g->addComponent<MeshRenderer>();
            s->mfSelang = g->getComponent<MeshFilter>();
        }
        s->bentuk = r.bentuk;
        for (MeshFilter* f : r.sarung) s->mfSarung.emplace_back(f);
        for (GameObject* o : r.ikut) s->ikutKepala.emplace_back(o);
        s->namaBadanTembus = r.badan;
        g->setActive(true);
        return s;
    }
    // The index is not checked, and the point must not be null.
    static Transform& t(SelangLentur* s, int i) { return s->titik[static_cast<size_t>(i)]->transform(); }
    static void cek(SelangLentur* s) { s->Periksa(false); }

    // A full layer along the whole hose: one vertex per place, a cross-section offset each.
    static SelangLenturBentuk::Lapis lapis(std::vector<float> u, std::vector<Vector3> koord) {
        SelangLenturBentuk::Lapis l;
        l.u = std::move(u);
        l.koord = std::move(koord);
        l.normal.assign(l.u.size(), Vector3{1, 0, 0});
        l.uv.assign(l.u.size(), Vector2{0, 0});
        l.segitiga = {0, 1, 2};
        l.subAwal = {0};
        l.subJumlah = {3};
        return l;
    }

    // The authored mesh; set only when the hose was built with mesh.
    std::shared_ptr<Mesh> asli;
};

}  // namespace zup::game::test
