/*
 * Gives each car shop test a fresh shell, empty preferences, a wallet and the part catalogue, and
 * builds the shop and mod screens when bangunToko() is called. Log lines are copied into a list
 * through a sink, and logged() searches that list. The helpers that reach the current car go
 * through toko, so they need bangunToko() and a car on show first. SetUp() replaces several
 * process-wide values, and TearDown() has to undo them for the next test.
 */
#pragma once
// A lobby-like scene for the car shop: the shipped car templates and part
// catalogues, a coin wallet, the catalogue singleton, the shop with its texts
// and the mod panel with its cards and popup, wired as the lobby wires them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cars/CarDatabaseManager.h"
#include "game/cars/CarInteraction.h"
#include "game/cars/PaintablePartMobil.h"
#include "game/cars/CarModItemUI.h"
#include "game/cars/CarModManager.h"
#include "game/cars/CarModShopUI.h"
#include "game/cars/CarShopManager.h"
#include "game/cars/CarTemplates.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/economy/EconomyManager.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {

class CarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-cars-test-");
        resetShell();
        // Remembered before the root is replaced, so that TearDown() can put it back.
        lama_ = Resources::contentRoot();
        Resources::reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        PartPrefabLoader::Reset();
        PreferenceStore::shared().deleteAll();
        CarTemplates::PasangKunci();
        // A fatal failure here skips the test body, but TearDown() still runs. The three templates
        // are the ones named in bangunToko(); a new template needs this count raised.
        ASSERT_EQ(CarTemplates::DaftarkanSemua(), 3);
        // Drops any wallet left by an earlier test before the new one is created, so dompet()
        // cannot return a stale object.
        EconomyManager::Instance = nullptr;
        // The sink holds a pointer to this fixture, so it must not outlive it.
        sinkId = Log::addSink([this](const LogLine& l) { lines.push_back(l.text); });
        GameObject::create("Dompet")->addComponent<EconomyManager>();
        db = GameObject::create("CarDatabaseManager")->addComponent<CarDatabaseManager>();
        db->allDatabases = CarModDatabase::MuatSemua();
    }
    void TearDown() override {
        // Removed first, so nothing logged during the rest of the teardown is added to lines.
        Log::removeSink(sinkId);
        FrameLoop::reset();
        PartPrefabLoader::Reset();
        Resources::reset();
        Resources::setContentRoot(lama_);
    }
    static PreferenceStore& prefs() { return PreferenceStore::shared(); }
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }
    // Dereferences the singleton without a check; it is valid once the wallet made in SetUp() has
    // registered itself.
    static EconomyManager& dompet() { return *EconomyManager::Instance.get(); }

    /// The shop with its texts, the mod screen with a card template and the popup.
    void bangunToko() {
        GameObject* go = GameObject::create("CarShopManager");
        toko = go->addComponent<CarShopManager>();
        toko->carTemplateNames = {"PickupZup", "SedanZup", "JipLimited"};
        toko->carNameText = teksBaru("Nama");
        toko->priceText = teksBaru("Harga");
        toko->actionButtonText = teksBaru("Label");
        GameObject* tombol = GameObject::create("BtnAksi");
        tombol->addComponent<Button>();
        toko->buyButton = tombol;
        toko->ownedArea = GameObject::create("AreaMilik");
        GameObject* layar = GameObject::create("CarModShopUI");
        modif = layar->addComponent<CarModShopUI>();
        modif->modPanel = GameObject::create("PanelModif");
        modif->listContainer = &GameObject::create("Daftar")->transform();
        // The card is both button and name label, with the price on a child. It is left inactive
        // because it serves only as the pattern from which list entries are made.
        GameObject* kartu = GameObject::create("TemplatItem");
        kartu->addComponent<Button>();
        auto* item = kartu->addComponent<CarModItemUI>();
        item->nameText = kartu->addComponent<Text>();
        item->priceText = teksBaru("HargaItem", &kartu->transform());
        kartu->setActive(false);
        modif->itemButtonPrefab = kartu;
        modif->previewActionPanel = GameObject::create("Preview");
        modif->previewItemNameText = teksBaru("PNama");
        modif->previewItemPriceText = teksBaru("PHarga");
        modif->btnActionText = teksBaru("PLabel");
        modif->confirmPopup = GameObject::create("Konfirmasi");
        modif->confirmText = teksBaru("Pesan");
        // The three answer buttons are children of the popup, so they appear and vanish with it.
        modif->confirmYesButton = GameObject::create("BtnYa", &modif->confirmPopup->transform());
        modif->confirmNoButton = GameObject::create("BtnTidak", &modif->confirmPopup->transform());
        modif->confirmCloseButton = GameObject::create("BtnTutup", &modif->confirmPopup->transform());
        // One frame lets the new components start before a test calls them.
        frames(1);
    }
    static Text* teksBaru(const std::string& nama, Transform* induk = nullptr) {
        return GameObject::create(nama, induk)->addComponent<Text>();
    }
    // A missing text and an empty one both read as "", so an empty result does not prove that the
    // label exists.
    static std::string isi(const Ref<Text>& t) { return t ? t->text() : std::string{}; }
    // The argument true includes inactive objects, so the manager is found even when its part of
    // the car is hidden. CurrentCarObject() must not be null.
    CarModManager* mobil() { return toko->CurrentCarObject()->getComponentInChildren<CarModManager>(true); }
    CarModSlot& atap() { return *mobil()->SlotDari(CarPartType::Roofm); }
    /// The part fitted on the first mount point of a slot (its template's name), or "".
    static std::string dipasang(const CarModSlot& s) {
        // Empty mount points are skipped, so the name comes from the first one that holds a part.
        for (const auto& o : s.currentObjects)
            if (o) return o->name();
        return {};
    }

    // Matches the text anywhere in a line, not just at its start.
    bool logged(const std::string& awal) const {
        for (const auto& l : lines)
            if (l.find(awal) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
    int sinkId = 0;
    CarDatabaseManager* db = nullptr;
    CarShopManager* toko = nullptr;
    CarModShopUI* modif = nullptr;
    std::string lama_;
};

}  // namespace zup::game::test
