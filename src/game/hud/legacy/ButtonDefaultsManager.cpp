/*
 * Keeps edited button layouts as a JSON file and puts them back on the scene's buttons, matched by
 * object name. On waking, the path is set and the file read; a file of the current version
 * replaces the records in memory, which are then applied. Saving a button updates its record and
 * rewrites the whole file. A second list, captured from the scene by GenerateDefaults, feeds the
 * restore methods, so the capture must come first, while the buttons stand where a restore should
 * return them.
 */
#include "game/hud/legacy/ButtonDefaultsManager.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zup::game {

namespace {

// Yields 0 when the object or the key is missing, or when the value gives no number, so callers
// need no checks of their own.
double angka(const JsonValue* obj, const char* kunci) {
    const JsonValue* v = obj ? obj->find(kunci) : nullptr;
    return v ? v->asDouble().value_or(0) : 0;
}

// Numbers read from the file go back as read; edited ones in their float form.
void tulisVektor(JsonWriter& w, const char* kunci, const double* dariFile, const float* nilai, int n) {
    // The count n picks the axes from the front: 2 writes x and y, 3 adds z. It must not exceed 3.
    static const char* const sumbu[] = {"x", "y", "z"};
    w.key(kunci);
    w.beginObject();
    for (int i = 0; i < n; ++i) {
        w.key(sumbu[i]);
        if (dariFile) w.writeDouble(dariFile[i]);
        else w.writeFloat(nilai[i]);
    }
    w.endObject();
}

}  // namespace

bool ButtonDefaultsManager::EditedButtonState::Layak() const {
    for (float v : {editedPosition.x, editedPosition.y, editedSize.x, editedSize.y, editedScale.x, editedScale.y, editedScale.z})
        if (!std::isfinite(v)) return false;
    return true;
}

void ButtonDefaultsManager::awake() {
    const auto folder = AppFolders::shared().folder(AppFolder::Data);
    // The path has to be known before the load below, and later saves and removals use the same
    // one.
    savePath = (folder ? *folder : AppFolders::shared().folderPath(AppFolder::Data)) / kNamaFile;
    LoadEditedButtonStates();
}

std::string ButtonDefaultsManager::TulisJson(const std::vector<EditedButtonState>& daftar, const std::string& versi) {
    JsonWriter w(JsonStyle::Pretty);
    w.beginObject();
    w.key("editedButtonStates");
    w.beginArray();
    for (const EditedButtonState& r : daftar) {
        // The seven file numbers lie in the order position (0-1), size (2-3), scale (4-6), which
        // is where the offsets 2 and 4 below come from. A record is written either wholly from
        // these or wholly from its floats.
        const double* f = r.dariFile ? r.dariFile->data() : nullptr;
        const float pos[] = {r.editedPosition.x, r.editedPosition.y};
        const float size[] = {r.editedSize.x, r.editedSize.y};
        const float skala[] = {r.editedScale.x, r.editedScale.y, r.editedScale.z};
        w.beginObject();
        w.key("buttonName");
        w.writeString(r.buttonName);
        tulisVektor(w, "editedPosition", f, pos, 2);
        tulisVektor(w, "editedSize", f ? f + 2 : nullptr, size, 2);
        tulisVektor(w, "editedScale", f ? f + 4 : nullptr, skala, 3);
        w.endObject();
    }
    w.endArray();
    w.key("appVersion");
    w.writeString(versi);
    w.endObject();
    return w.take();
}

std::optional<std::vector<ButtonDefaultsManager::EditedButtonState>> ButtonDefaultsManager::BacaJson(const std::string& teks,
                                                                                                     std::string& versi) {
    auto doc = JsonValue::parse(teks);
    // Only text that does not parse, or whose root is not an object, gives no result, and versi is
    // then left untouched. An object without the array gives an empty list.
    if (!doc || !doc->isObject()) return std::nullopt;
    versi.clear();
    if (const JsonValue* v = doc->find("appVersion"))
        if (auto s = v->asString()) versi = std::string(*s);
    std::vector<EditedButtonState> daftar;
    if (const JsonValue* arr = doc->find("editedButtonStates"); arr && arr->isArray()) {
        for (size_t i = 0; i < arr->size(); ++i) {
            const JsonValue& e = arr->at(i);
            EditedButtonState r;
            if (const JsonValue* n = e.find("buttonName"))
                if (auto s = n->asString()) r.buttonName = std::string(*s);
            const JsonValue* pos = e.find("editedPosition");
            const JsonValue* size = e.find("editedSize");
            const JsonValue* skala = e.find("editedScale");
            // Missing fields become zeros, so an entry without a scale reads as (0, 0, 0), which
            // ApplyEditedButtonStates turns into 1.
            const std::array<double, 7> n = {angka(pos, "x"),   angka(pos, "y"),   angka(size, "x"), angka(size, "y"),
                                             angka(skala, "x"), angka(skala, "y"), angka(skala, "z")};
            // A double beyond float range becomes an infinite float here; Layak() keeps it off the button.
            const auto f = [](double d) { return static_cast<float>(d); };
            r.editedPosition = {f(n[0]), f(n[1])};
            r.editedSize = {f(n[2]), f(n[3])};
            r.editedScale = {f(n[4]), f(n[5]), f(n[6])};
            // The doubles are kept beside the floats: 1e300 is infinite as a float, yet the next
            // save still writes 1e300.
            r.dariFile = n;
            daftar.push_back(std::move(r));
        }
    }
    return daftar;
}

void ButtonDefaultsManager::LoadEditedButtonStates() {
    if (!Files::isFile(savePath)) return;
    const auto teks = Files::readAll(savePath);
    if (!teks) return;
    std::string versi;
    auto daftar = BacaJson(*teks, versi);
    if (!daftar) return;  // a damaged file stays as it is
    // The match is exact text. A file with no version leaves versi empty, so it takes the other
    // branch like any differing version: the file is deleted and the records are cleared.
    if (versi == currentAppVersion) {
        editedButtonStates = std::move(*daftar);
        ApplyEditedButtonStates();
    } else {
        Files::remove(savePath);
        editedButtonStates.clear();
    }
}

void ButtonDefaultsManager::ApplyEditedButtonStates() {
    int dipasang = 0;
    for (EditedButtonState& r : editedButtonStates) {
        GameObject* go = GameObject::find(r.buttonName);
        // A record whose button is not found is passed over but stays in the list, so a later save
        // writes it back.
        if (!go || !go->getComponent<Button>()) continue;
        if (r.editedScale == Vector3::zero()) {
            r.editedScale = {1, 1, 1};
            // The file's copy is changed along with the floats, because TulisJson prefers it and
            // would otherwise write the zero scale again.
            if (r.dariFile) (*r.dariFile)[4] = (*r.dariFile)[5] = (*r.dariFile)[6] = 1;
        }
        // A record beyond float range would put the button at infinity; it stays in the file only.
        if (!r.Layak()) {
            Log::warning("[TombolLama] tata \"" + r.buttonName + "\" tidak wajar, tidak dipasang");
            continue;
        }
        RectTransform& rt = RectTransform::of(*go);
        rt.setAnchoredPosition(r.editedPosition);
        rt.setSizeDelta(r.editedSize);
        rt.transform().setLocalScale(r.editedScale);
        ++dipasang;
    }
    if (dipasang > 0) Log::info("[TombolLama] " + std::to_string(dipasang) + " tata tombol dipasang");
}

void ButtonDefaultsManager::SaveEditedButtonState(Button* button) {
    if (!button) return;
    RectTransform& rt = RectTransform::of(button->gameObject());
    const std::string& nama = button->gameObject().name();
    EditedButtonState* r = nullptr;
    // Records are keyed by object name, so saving a second button of the same name overwrites the
    // first one's record.
    for (EditedButtonState& e : editedButtonStates)
        if (e.buttonName == nama) {
            r = &e;
            break;
        }
    if (!r) {
        editedButtonStates.push_back({});
        // The pointer is taken after the push, which may move the elements.
        r = &editedButtonStates.back();
        r->buttonName = nama;
    }
    r->editedPosition = rt.anchoredPosition();
    r->editedSize = rt.sizeDelta();
    r->editedScale = rt.transform().localScale();
    // Dropping the file's numbers makes TulisJson use the floats just set; if they stayed, the old
    // layout would be written again.
    r->dariFile.reset();
    SaveToFile();
}

bool ButtonDefaultsManager::SaveToFile() {
    // The whole list goes out under the current version, which is what lets the next load accept
    // it. On failure the records stay in memory, so a later save can still write them.
    if (Files::writeAll(savePath, TulisJson(editedButtonStates, currentAppVersion))) return true;
    Log::warning("[TombolLama] tata tombol gagal disimpan ke " + savePath.string());
    return false;
}

void ButtonDefaultsManager::GenerateDefaults() {
    // Each capture replaces the previous one and takes positions and sizes as they are at this
    // moment, edits included. Scale is not captured; RestoreDefaults sets it to 1 on all axes.
    buttonStates.clear();
    for (Button* b : findObjectsOfType<Button>(false)) {
        RectTransform& rt = RectTransform::of(b->gameObject());
        buttonStates.push_back({&rt, rt.anchoredPosition(), rt.sizeDelta()});
    }
}

void ButtonDefaultsManager::RestoreDefaults() {
    for (const ButtonState& s : buttonStates) {
        RectTransform* rt = s.rectTransform.get();
        // A button that has gone since the capture is skipped.
        if (!rt) continue;
        rt->transform().setLocalScale({1, 1, 1});
        rt->setAnchoredPosition(s.defaultPosition);
        rt->setSizeDelta(s.defaultSize);
    }
    editedButtonStates.clear();
    // The file goes together with the records; if it stayed, the next awake would put the edits
    // back on the buttons.
    Files::remove(savePath);
    Canvas::forceUpdateCanvases();
}

void ButtonDefaultsManager::RestoreSingleButtonDefault(Button* button) {
    if (!button) return;
    for (const ButtonState& s : buttonStates) {
        RectTransform* rt = s.rectTransform.get();
        // The match is by transform, not by name, so buttons sharing a name are told apart. A
        // button that was not in the last capture is left as it stands.
        if (!rt || rt != &RectTransform::of(button->gameObject())) continue;
        rt->setAnchoredPosition(s.defaultPosition);
        rt->setSizeDelta(s.defaultSize);
    }
}

}  // namespace zup::game
