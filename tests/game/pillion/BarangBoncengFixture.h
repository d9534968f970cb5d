/*
 * Gives the cargo tests a bike to work on, short accessors to its components and a way to fit
 * parts or plain cubes. A test calls bike() first; pasang then goes through the part manager, and
 * tampil, objek and mountNyala read back what the cargo component made of it.
 */
#pragma once
// A shipped BEAT with the hub and the carried goods, its cargo component and
// helpers to fit parts by id.
#include "PillionFixture.h"
#include "game/catalogue/ModSlot.h"
#include "game/catalogue/MotorModManager.h"
#include "game/pillion/BarangBonceng.h"
#include "game/pillion/GanjelJok.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {

class BarangTest : public PillionTest {
protected:
    using T = MotorPartType;
    void SetUp() override {
        PillionTest::SetUp();
        // The hooks live in shared static state, so they are cleared before and after each test; a
        // solver left behind would change the seat pose in the next one.
        GanjelJok::kaitGanjel() = {};
        BikeInteraction::kait.suara = [this](const char* n) { suara.push_back(n); };
    }
    void TearDown() override {
        GanjelJok::kaitGanjel() = {};
        PillionTest::TearDown();
    }
    GameObject* bike(const std::string& id = "BEAT") {
        go = motor(id, {}, false);
        frames(2);
        return go;
    }
    MotorModManager* mm() const { return go ? go->getComponent<MotorModManager>() : nullptr; }
    GanjelJok* g() const { return go ? go->getComponent<GanjelJok>() : nullptr; }
    BikeInteraction* hub() const { return go ? go->getComponent<BikeInteraction>() : nullptr; }
    // An empty id passes a null part, which empties the slot. A failed ASSERT leaves only this
    // helper, not the calling test.
    void pasang(T tipe, const std::string& id, bool simpan = true) {
        const ModPartData* p = id.empty() ? nullptr : GameDatabaseManager::Instance->GetPartByID(id, tipe);
        ASSERT_TRUE(id.empty() || p) << id;
        mm()->EquipPart(tipe, p, simpan);
    }
    /// The item shown, or none.
    std::optional<T> tampil() const {
        T t{};
        if (!g()->TipeTampil(t)) return std::nullopt;
        return t;
    }
    GameObject* objek(T tipe) const {
        const ModSlot* s = mm()->SlotDari(tipe);
        return s ? s->currentObject.get() : nullptr;
    }
    // Asks for the active state in the hierarchy, so a mount under a switched-off parent counts as
    // hidden.
    bool mountNyala(T tipe) const {
        const ModSlot* s = mm()->SlotDari(tipe);
        return s && s->mountPoint && s->mountPoint->gameObject().activeInHierarchy();
    }
    std::string utama() const { return prefs().getString("BEAT_BoncengUtama"); }
    int suaraJok() const { return int(std::count(suara.begin(), suara.end(), std::string("Jok"))); }

    GameObject* go = nullptr;
    std::vector<std::string> suara;
};

/// A cube of the given size as a slot's installed item.
inline GameObject* kubus(ModSlot& slot, const Vector3& ukuran) {
    GameObject* o = GameObject::create("Kubus");
    o->transform().setParent(slot.mountPoint.get(), false);
    GameObject* m = GameObject::create("Model");
    m->transform().setParent(&o->transform(), false);
    m->transform().setLocalScale(ukuran);
    m->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    m->addComponent<MeshRenderer>();
    slot.currentObject = o;
    return o;
}

}  // namespace zup::game::test
