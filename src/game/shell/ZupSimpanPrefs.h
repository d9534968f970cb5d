#pragma once
// Coalesced saving of the preference store. Every preference write is
// followed by Minta(); close requests become one write, made by a hidden
// saver object kept across scenes:
//   - after JEDA_TENANG seconds without a new request and without touch (no
//     finger down, no mouse button held, the pointer still), once JARAK_MIN
//     seconds have passed since the previous save;
//   - at the latest TUNDA_MAKS seconds after the first request of the batch;
//   - at once on pause, quit and teardown of the saver.
// Outside play, with coalescing off, or once quitting has begun, Minta()
// saves at once. Times are real seconds (ShellClock).

namespace zup::game {

class ZupSimpanPrefs {
public:
    static constexpr double JEDA_TENANG = 0.35;
    static constexpr double JARAK_MIN = 1.5;
    static constexpr double TUNDA_MAKS = 4.0;

    /// Coalescing switch (the saver's once-per-frame mode); off saves on every request.
    static inline bool GABUNG_AKTIF = true;

    /// Asks for a save of the preference store; never fails.
    static void Minta();
    /// Writes a pending save now (pause, quit, teardown); nothing when none is pending.
    static void Flush();

    /// True while a requested save has not been written.
    static bool AdaTertunda();
    /// Requests merged into the pending save (0 when none is pending).
    static int JumlahGabung();
    /// Writes made by the saver since start-up (or the last reset).
    static int JumlahSimpan();

    /// Called by the saver every frame: writes when a deadline has come.
    static void cek();
    /// Forgets the saver and every counter (tests, shutdown).
    static void reset();

private:
    friend class ZupSimpanPrefsPelari;
    static void simpan();
};

}  // namespace zup::game
