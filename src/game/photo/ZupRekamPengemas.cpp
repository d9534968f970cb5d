#include "game/photo/ZupRekamPengemas.h"

#include <algorithm>
#include <cstring>

namespace zup::game {

void ZupRekamPengemas::mulai(int w, int h, Kemas kemas, Kirim kirim) {
    henti();
    _w = w;
    _h = h;
    _kemas = kemas;
    _kirim = std::move(kirim);
    const std::size_t px = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    _yuv.assign(px * 3 / 2, 0);
    _ring.resize(Slot);
    for (Bingkai& b : _ring) b.rgba.resize(px * 4);
    {
        std::lock_guard lock(_mutex);
        _kepala = _isi = _terkirim = _diantre = _dibaca = 0;
        _sibuk = _gagal = false;
        _bekerja = true;
        _galat.clear();
    }
    _thread = std::jthread([this](std::stop_token stop) { kerja(stop); });
}

bool ZupRekamPengemas::serahkan(const void* rgba, std::size_t bytes, std::int64_t waktu) {
    return antre(rgba, bytes, waktu, false);
}

bool ZupRekamPengemas::pinjamkan(const void* rgba, std::size_t bytes, std::int64_t waktu) {
    return antre(rgba, bytes, waktu, true);
}

bool ZupRekamPengemas::antre(const void* rgba, std::size_t bytes, std::int64_t waktu, bool pinjam) {
    if (!jalan() || !rgba) return false;
    // Too few lent texels would be read past their end.
    if (pinjam && bytes < static_cast<std::size_t>(_w) * static_cast<std::size_t>(_h) * 4) return false;
    int i = 0;
    {
        std::unique_lock lock(_mutex);
        _berubah.wait(lock, [this] { return _isi < Slot || _gagal; });
        if (_gagal) return false;
        i = (_kepala + _isi) % Slot;
    }
    // A free buffer: the thread reads only the queued ones, so the copy needs no lock.
    Bingkai& b = _ring[static_cast<std::size_t>(i)];
    b.pinjaman = pinjam ? static_cast<const std::uint8_t*>(rgba) : nullptr;
    if (!pinjam) std::memcpy(b.rgba.data(), rgba, std::min(bytes, b.rgba.size()));
    b.waktu = waktu;
    {
        std::lock_guard lock(_mutex);
        // A refusal while this frame was copied: it stays out, as everything after a refusal does.
        if (_gagal) return false;
        ++_isi;
        ++_diantre;
    }
    _berubah.notify_all();
    return true;
}

void ZupRekamPengemas::kerja(const std::stop_token& stop) {
    const std::size_t perlu = _yuv.size();
    for (;;) {
        int i = 0;
        {
            std::unique_lock lock(_mutex);
            // A stop drops what waits (the wait itself would still hand over a queued frame).
            if (!_berubah.wait(lock, stop, [this] { return _isi > 0 && !_gagal; }) || stop.stop_requested()) return;
            i = _kepala;
            _sibuk = true;
        }
        const Bingkai& b = _ring[static_cast<std::size_t>(i)];
        if (_yuv.size() != perlu) _yuv.assign(perlu, 0);  // a sender that kept the bytes
        _kemas(b.pinjaman ? b.pinjaman : b.rgba.data(), _w, _h, _yuv.data());
        const std::int64_t waktu = b.waktu;
        {
            // Packed: the buffer (or the lent texels) is free for the next read-back while this frame is sent.
            std::lock_guard lock(_mutex);
            _kepala = (_kepala + 1) % Slot;
            --_isi;
            ++_dibaca;
        }
        _berubah.notify_all();
        std::string galat = _kirim(_yuv, waktu);
        {
            std::lock_guard lock(_mutex);
            ++_terkirim;
            _sibuk = false;
            if (!galat.empty()) {
                _gagal = true;
                _galat = std::move(galat);
                _isi = 0;  // nothing after a refusal is sent
            }
        }
        _berubah.notify_all();
    }
}

void ZupRekamPengemas::tunggu() {
    if (!jalan()) return;
    std::unique_lock lock(_mutex);
    _berubah.wait(lock, [this] { return (_isi == 0 && !_sibuk) || _gagal; });
}

void ZupRekamPengemas::henti() {
    if (!_thread.joinable()) return;
    _thread.request_stop();
    _thread.join();
    std::lock_guard lock(_mutex);
    _isi = 0;
    _sibuk = false;
    _bekerja = false;
}

int ZupRekamPengemas::nomorBerikut() const {
    std::lock_guard lock(_mutex);
    return _diantre;
}

bool ZupRekamPengemas::selesaiDibaca(int nomor) const {
    std::lock_guard lock(_mutex);
    return dibacaTerkunci(nomor);
}

void ZupRekamPengemas::tungguDibaca(int nomor) {
    std::unique_lock lock(_mutex);
    _berubah.wait(lock, [&] { return dibacaTerkunci(nomor); });
}

int ZupRekamPengemas::terkirim() const {
    std::lock_guard lock(_mutex);
    return _terkirim;
}

bool ZupRekamPengemas::gagal() const {
    std::lock_guard lock(_mutex);
    return _gagal;
}

std::string ZupRekamPengemas::galat() const {
    std::lock_guard lock(_mutex);
    return _galat;
}

}  // namespace zup::game
