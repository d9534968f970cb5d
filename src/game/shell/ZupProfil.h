#pragma once
// Developer profiler markers: named samples begun and ended around work.
// They count calls and time and change nothing else.

#include <cstdint>
#include <memory>
#include <string>

namespace zup::game {

class ZupPenandaProfil {
public:
    explicit ZupPenandaProfil(std::string nama) : nama_(std::move(nama)) {}
    const std::string& nama() const { return nama_; }
    void Begin();
    void End();
    /// Samples ended so far and their total seconds.
    std::uint64_t jumlah() const { return jumlah_; }
    double totalDetik() const { return total_; }

private:
    std::string nama_;
    double mulai_ = -1.0;
    std::uint64_t jumlah_ = 0;
    double total_ = 0.0;
};

class ZupProfil {
public:
    /// "ZUP.Garage.ShowMotor": showing a bike in the garage.
    static inline const std::unique_ptr<ZupPenandaProfil> ShowMotor = std::make_unique<ZupPenandaProfil>("ZUP.Garage.ShowMotor");
    /// "ZUP.Paint.OnCategoryClicked": opening a paint category.
    static inline const std::unique_ptr<ZupPenandaProfil> CatKategori =
        std::make_unique<ZupPenandaProfil>("ZUP.Paint.OnCategoryClicked");

    /// The marker of a name, made on first use ("ZUP.GarageUI.OpenCategory"...).
    static ZupPenandaProfil& Penanda(const std::string& nama);

    /// Begins a sample of the marker when it exists and ends it when it goes out of scope.
    class Sampel {
    public:
        explicit Sampel(ZupPenandaProfil* penanda) : p_(penanda) {
            if (p_) p_->Begin();
        }
        ~Sampel() {
            if (p_) p_->End();
        }
        Sampel(const Sampel&) = delete;
        Sampel& operator=(const Sampel&) = delete;

    private:
        ZupPenandaProfil* p_;
    };
};

}  // namespace zup::game
