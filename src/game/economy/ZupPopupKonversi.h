#pragma once
// The full-screen popup through which a player still on the old coin scale
// sees the conversion breakdown, confirms the one-time conversion, sees its
// result, or is told that purchases stay locked until then. Built in code on
// first use, hidden between uses, gone with its scene. Its texts are shown as
// written (Indonesian), without the language table.

#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/math/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"


namespace zup::game {

class ZupPopupKonversi : public Behaviour {
public:
    enum class Mode { Tutup = 0, Utama = 1, Konfirmasi = 2, Berhasil = 3, Kunci = 4 };

    /// @name Entry points
    ///@{
    /// Nothing when nothing is pending or the automatic conversion succeeds now;
    /// the automatic wait for a candidate; else the main dialog.
    static void TampilUtamaJikaPerlu();
    /// The locked dialog, while the conversion is pending.
    static void TampilKunci();
    /// The locked dialog with the syncing line, and the automatic wait.
    static void TampilSinkron();
    /// Closes the popup if it exists.
    static void TutupDariLuar();
    /// The popup exists and is visible.
    static bool Terbuka();
    /// Holds the daily-reward panel until the popup closes.
    static void TahanHarian();
    static bool HarianDitahan();
    /// The instance, built first when needed.
    static ZupPopupKonversi* Pastikan();
    /// The instance, or null.
    static ZupPopupKonversi* Instance();
    ///@}

    /// Switches modes (Tutup hides the popup).
    void Tampil(Mode mode);
    Mode mode() const { return mode_; }
    /// The confirm button ("YA, KONVERSI").
    void KlikKonversi();

    /// @name Filled texts and dialogs (for the scene and its checks)
    ///@{
    Text* tLama() const { return tLama_.get(); }
    Text* tBaru() const { return tBaru_.get(); }
    Text* tRincianKiri() const { return tRincianKiri_.get(); }
    Text* tRincianKanan() const { return tRincianKanan_.get(); }
    Text* tKonfirmasi() const { return tKonfirmasi_.get(); }
    Text* tBerhasilSaldo() const { return tBerhasilSaldo_.get(); }
    Text* tBerhasilLencana() const { return tBerhasilLencana_.get(); }
    Text* tKunciSaldo() const { return tKunciSaldo_.get(); }
    GameObject* dialog(Mode mode) const;
    ///@}

    /// "Rp " and the amount grouped in "id-ID".
    static std::string Rp(int64_t v);

    void onDestroy() override;

private:
    void bangun();
    void cariAset();
    void isiAngka();
    GameObject* buatDialog(const std::string& nama, float lebar, float tinggi, Transform*& isi);
    void tombolPrimer(Transform& induk, const std::string& label, float x, float y, float w,
                      std::function<void()> klik);
    void tombolSekunder(Transform& induk, const std::string& label, float x, float y, float w,
                        std::function<void()> klik);

    Mode mode_ = Mode::Tutup;
    Ref<GameObject> pUtama_, pKonfirmasi_, pBerhasil_, pKunci_;
    Ref<Text> tLama_, tBaru_, tRincianKiri_, tRincianKanan_, tKonfirmasi_, tBerhasilSaldo_, tBerhasilLencana_,
        tKunciSaldo_;
    std::shared_ptr<Font> fJudul_, fIsi_;
};

/// Waits for the cloud save to be ready, then converts automatically or shows the popup.
class EkonomiTungguOtomatis : public Behaviour {
public:
    /// Starts the wait unless one runs.
    static void Mulai();
    /// True while a wait runs.
    static bool Berjalan();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void cek();
    double tunggu_ = 0;  // real seconds to the next check
    bool selesai_ = false;
};

}  // namespace zup::game
