#pragma once
// The warning banner and toast as the features below the graphics screen reach
// them: the graphics install fills the two hooks with the real banners; unset,
// the text is only logged. The last banner asked for stays readable.
#include <functional>
#include <string>

namespace zup::game {

class ZupSpanduk {
public:
    static inline std::function<void(const std::string&, float)> peringatan;
    static inline std::function<void(const std::string&, float)> toast;

    /// Shows the banner; an empty text shows nothing.
    static void Peringatan(const std::string& teks, float detik);
    static void Toast(const std::string& teks, float detik = 2.6f);
    /// @name The last banner asked for (tests and logs)
    ///@{
    static const std::string& TeksTerakhir() { return terakhir_; }
    static float LamaTerakhir() { return lamaTerakhir_; }
    ///@}

private:
    static inline std::string terakhir_;
    static inline float lamaTerakhir_ = 0;
};

}  // namespace zup::game
