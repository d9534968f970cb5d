#pragma once
// Packs finished camera read-backs into 4:2:0 frames and hands them to the
// encoder on a thread of its own, in the order they came, so neither the
// packing nor the encoder's frame call costs the frame. The frame only copies
// a read-back into a free buffer of a small ring made once a take (or lends
// it, to be packed in place), and waits only while every place is taken
// (which keeps memory bounded). After the first refusal nothing more is sent
// and handed frames are dropped.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zup::game {

class ZupRekamPengemas {
public:
    /// Packs a w x h RGBA picture (read-back order) into w*h*3/2 planar bytes.
    using Kemas = void (*)(const std::uint8_t* rgba, int w, int h, std::uint8_t* out);
    /// Sends one packed frame shown at waktu microseconds; the refusal's text, empty when taken.
    using Kirim = std::function<std::string(std::vector<std::uint8_t>& yuv, std::int64_t waktu)>;

    static constexpr int Slot = 3;

    ZupRekamPengemas() = default;
    ~ZupRekamPengemas() { henti(); }
    ZupRekamPengemas(const ZupRekamPengemas&) = delete;
    ZupRekamPengemas& operator=(const ZupRekamPengemas&) = delete;

    /// Makes the ring for w x h pictures and starts the thread (a running one is stopped first).
    void mulai(int w, int h, Kemas kemas, Kirim kirim);
    /// Queues a copy of w*h RGBA texels to be sent at waktu; false when dropped
    /// (not running, or an earlier frame was refused).
    bool serahkan(const void* rgba, std::size_t bytes, std::int64_t waktu);
    /// Queues w*h RGBA texels lent without a copy: they must stay as they are until
    /// selesaiDibaca of the frame's number (nomorBerikut before the call). False when dropped.
    bool pinjamkan(const void* rgba, std::size_t bytes, std::int64_t waktu);
    /// The number the next handed frame gets (frames are numbered from 0 each take).
    int nomorBerikut() const;
    /// True once frame nomor is no longer read: packed, dropped, or the thread stopped.
    bool selesaiDibaca(int nomor) const;
    /// Waits until selesaiDibaca(nomor).
    void tungguDibaca(int nomor);
    /// Waits until every queued frame has been sent, or one was refused.
    void tunggu();
    /// Drops the queued frames and joins the thread; safe to call more than once.
    void henti();

    bool jalan() const { return _thread.joinable(); }
    /// Frames the encoder was asked to take, a refused one included.
    int terkirim() const;
    bool gagal() const;
    /// The first refusal's text (empty while none).
    std::string galat() const;

private:
    struct Bingkai {
        std::vector<std::uint8_t> rgba;
        const std::uint8_t* pinjaman = nullptr;  // lent texels, read in place of rgba
        std::int64_t waktu = 0;
    };
    void kerja(const std::stop_token& stop);
    /// Queues a frame; a copy of rgba unless lent.
    bool antre(const void* rgba, std::size_t bytes, std::int64_t waktu, bool pinjam);
    bool dibacaTerkunci(int nomor) const { return nomor < _dibaca || _gagal || !_bekerja; }

    int _w = 0, _h = 0;
    Kemas _kemas = nullptr;
    Kirim _kirim;
    std::vector<std::uint8_t> _yuv;  // touched by the thread only
    mutable std::mutex _mutex;
    std::condition_variable_any _berubah;
    // The ring: _isi frames wait from _kepala on; the thread reads only those, the caller writes only the free ones.
    std::vector<Bingkai> _ring;
    int _kepala = 0, _isi = 0;
    bool _sibuk = false;  // a frame taken from the ring is being packed or sent
    bool _gagal = false;
    bool _bekerja = false;  // the thread may still read queued frames
    int _terkirim = 0;
    int _diantre = 0;  // frames queued this take
    int _dibaca = 0;   // of those, packed (read no more); frames are taken in order
    std::string _galat;
    std::jthread _thread;
};

}  // namespace zup::game
