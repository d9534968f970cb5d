#include "game/shell/ZupJejak.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

using Jam = std::chrono::steady_clock;

double detikSejak(Jam::time_point t0) { return std::chrono::duration<double>(Jam::now() - t0).count(); }

struct State {
    std::mutex mutex;
    bool aktif = false;
    std::thread::id utama;
    Jam::time_point mulai = Jam::now();
    std::deque<ZupJejak::Tanda_> cincin;
    std::atomic<double> detakTerakhir{0.0};
    bool sudahTulis = false;  // for the current freeze
    std::thread pengawas;
    std::condition_variable berhenti;
    bool stop = false;

    ~State() { hentikan(); }
    void hentikan() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        berhenti.notify_all();
        if (pengawas.joinable()) pengawas.join();
        stop = false;
    }
};

State& st() {
    static State s;
    return s;
}

void awasi() {
    State& s = st();
    std::unique_lock lock(s.mutex);
    while (!s.stop) {
        s.berhenti.wait_for(lock, std::chrono::milliseconds(500));
        if (s.stop) break;
        lock.unlock();
        ZupJejak::CekBeku(detikSejak(s.mulai));
        lock.lock();
    }
}

}  // namespace

void ZupJejak::Aktifkan(bool aktif) {
    State& s = st();
    s.hentikan();
    std::lock_guard lock(s.mutex);
    s.aktif = aktif;
    s.cincin.clear();
    s.sudahTulis = false;
    if (!aktif) return;
    s.utama = std::this_thread::get_id();
    s.mulai = Jam::now();
    s.detakTerakhir = 0.0;
    s.pengawas = std::thread(awasi);
}

bool ZupJejak::Aktif() {
    std::lock_guard lock(st().mutex);
    return st().aktif;
}

void ZupJejak::Tanda(std::string_view teks) {
    State& s = st();
    std::lock_guard lock(s.mutex);
    if (!s.aktif || std::this_thread::get_id() != s.utama) return;
    s.cincin.push_back(Tanda_{detikSejak(s.mulai) * 1000.0, std::string(teks)});
    while (s.cincin.size() > size_t(UKURAN_CINCIN)) s.cincin.pop_front();
}

std::vector<ZupJejak::Tanda_> ZupJejak::Isi() {
    std::lock_guard lock(st().mutex);
    return {st().cincin.begin(), st().cincin.end()};
}

void ZupJejak::Detak() {
    State& s = st();
    s.detakTerakhir = detikSejak(s.mulai);
    std::lock_guard lock(s.mutex);
    s.sudahTulis = false;
}

bool ZupJejak::Tulis() {
    const auto isi = Isi();
    auto file = AppFolders::shared().join(AppFolder::Data, NAMA_BERKAS);
    if (!file) return false;
    std::ofstream out(*file, std::ios::trunc);
    for (const auto& t : isi) out << static_cast<long long>(t.ms) << " ms\t" << t.teks << "\n";
    out.flush();
    if (!out) {
        Log::warning("[Jejak] gagal menulis " + file->string());
        return false;
    }
    return true;
}

bool ZupJejak::CekBeku(double sekarang) {
    State& s = st();
    {
        std::lock_guard lock(s.mutex);
        if (!s.aktif || s.sudahTulis || sekarang - s.detakTerakhir.load() < BATAS_BEKU_DETIK) return false;
        s.sudahTulis = true;
    }
    Log::warning("[Jejak] game beku, jejak ditulis ke " + std::string(NAMA_BERKAS));
    return Tulis();
}

}  // namespace zup::game
