#include "game/shell/ZupSimpanPrefs.h"

#include "game/shell/ShellClock.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game {

// The hidden saver: checks the deadlines every frame and flushes when the
// app pauses, quits or tears the saver down.
class ZupSimpanPrefsPelari : public Behaviour {
public:
    void update() override { ZupSimpanPrefs::cek(); }
    void onApplicationPause(bool paused) override {
        if (paused) ZupSimpanPrefs::Flush();
    }
    void onApplicationQuit() override;
    void onDestroy() override;
};

namespace {

struct State {
    Ref<ZupSimpanPrefsPelari> pelari;
    bool tertunda = false;
    bool keluar = false;  // quitting has begun
    int gabung = 0;
    int jumlahSimpan = 0;
    double pertama = 0.0;    // first request of the pending batch
    double terakhir = 0.0;   // latest request
    double simpanLalu = -1e9;  // previous save
    double sentuhLalu = -1e9;  // latest frame a finger or the pointer was busy
    Vector2 penunjuk;          // pointer position seen last
};

State& st() {
    static State s;
    return s;
}

bool sedangMain() {
    // Playing: the frame loop has begun running frames and is not on its way out.
    return (FrameLoop::inFrame() || Time::frameCount() > 0) && !FrameLoop::quitRequested();
}

ZupSimpanPrefsPelari* pastikanPelari() {
    State& s = st();
    if (ZupSimpanPrefsPelari* p = s.pelari.get(); p && !p->isDestroyPending()) return p;
    GameObject* go = GameObject::create("ZupSimpanPrefs");
    go->setHidden(true);
    dontDestroyOnLoad(go);
    s.pelari = go->addComponent<ZupSimpanPrefsPelari>();
    return s.pelari.get();
}

// Touches, held mouse buttons and a moving pointer: the player is busy, a save would stutter.
bool sedangDisentuh(State& s) {
    const Input& in = Input::shared();
    const Vector2 p = in.mousePosition();
    const bool gerak = p != s.penunjuk;
    s.penunjuk = p;
    return gerak || in.touchCount() > 0 || in.getMouseButton(0) || in.getMouseButton(1) || in.getMouseButton(2);
}

}  // namespace

void ZupSimpanPrefsPelari::onApplicationQuit() {
    st().keluar = true;
    ZupSimpanPrefs::Flush();
}

void ZupSimpanPrefsPelari::onDestroy() {
    if (st().pelari.get() == this) st().pelari.reset();
    ZupSimpanPrefs::Flush();
}

void ZupSimpanPrefs::Minta() {
    State& s = st();
    if (!GABUNG_AKTIF || s.keluar || !sedangMain()) {
        simpan();
        return;
    }
    const double now = ShellClock::realSeconds();
    if (!s.tertunda) {
        s.tertunda = true;
        s.gabung = 0;
        s.pertama = now;
        s.penunjuk = Input::shared().mousePosition();  // only movement from here on counts
    }
    ++s.gabung;
    s.terakhir = now;
    pastikanPelari();
}

void ZupSimpanPrefs::cek() {
    State& s = st();
    if (!s.tertunda) return;
    const double now = ShellClock::realSeconds();
    if (sedangDisentuh(s)) s.sentuhLalu = now;
    const double sepi = now - std::max(s.terakhir, s.sentuhLalu);
    const bool tenang = sepi >= JEDA_TENANG && now - s.simpanLalu >= JARAK_MIN;
    const bool kelamaan = now - s.pertama >= TUNDA_MAKS;
    if (tenang || kelamaan) simpan();
}

void ZupSimpanPrefs::Flush() {
    if (st().tertunda) simpan();
}

void ZupSimpanPrefs::simpan() {
    State& s = st();
    const bool ok = PreferenceStore::shared().save();
    s.simpanLalu = ShellClock::realSeconds();
    if (!ok) {
        // The store stays dirty; the next deadline tries again, nothing is dropped.
        Log::warning("[SimpanPrefs] gagal menyimpan, dicoba lagi nanti");
        if (s.tertunda) s.pertama = s.simpanLalu;
        return;
    }
    ++s.jumlahSimpan;
    s.tertunda = false;
    s.gabung = 0;
}

bool ZupSimpanPrefs::AdaTertunda() { return st().tertunda; }
int ZupSimpanPrefs::JumlahGabung() { return st().gabung; }
int ZupSimpanPrefs::JumlahSimpan() { return st().jumlahSimpan; }

void ZupSimpanPrefs::reset() {
    State& s = st();
    s.tertunda = false;  // a reset drops the batch instead of writing it
    if (ZupSimpanPrefsPelari* p = s.pelari.get()) {
        s.pelari.reset();
        destroyImmediate(&p->gameObject());
    }
    s = State{};
}

}  // namespace zup::game
