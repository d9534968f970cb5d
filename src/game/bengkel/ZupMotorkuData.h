#pragma once
// The bikes the player may ride, as the lobby's garage last showed them. Kept
// in the preference store as one line per bike: id TAB name TAB template LF.
// Read by the my-bikes panel and by the missions (more than one bike offers
// the take-a-bike-out mission).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup::game {

class ZupMotorkuData {
public:
    static constexpr const char* KUNCI = "ZUP_MOTORKU_DAFTAR_V1";

    struct Item {
        std::string id;
        std::string nama;
        /// The template's name under "MotorPrefabs/".
        std::string templat;
        bool operator==(const Item&) const = default;
    };

    /// The list, loaded from the preference store on first use.
    static const std::vector<Item>& Daftar();
    /// Replaces the list with the one read from `teks` and remembers the text.
    static void Muat(std::string_view teks);
    /// Stores a new list; nothing when its text equals the last one and a list is loaded.
    /// Writes the key only: the text reaches the disk with the store's next save.
    static void Set(const std::vector<Item>& daftar);
    /// A field safe for the stored form (tabs and line feeds become spaces).
    static std::string Bersih(std::string_view teks);
    /// The stored form of a list.
    static std::string Teks(const std::vector<Item>& daftar);

    /// Forgets the loaded list (tests, a fresh start).
    static void reset();

private:
    static inline std::optional<std::vector<Item>> _daftar;
    static inline std::string _teksTerakhir;
};

}  // namespace zup::game
