/*
 * Converts between key names and KeyCode values through one table indexed by the enum's value.
 * Name lookup tries a lone digit first, then the table, then the aliases; the reverse lookup reads
 * the table directly, so "Esc" comes back as "Escape".
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace zup {
namespace {

// Must follow the order of KeyCode exactly, since the position is the key's value. A missing entry
// still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, keyCodeCount> names = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative char values, which non-ASCII
        // bytes can give.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

struct Alias {
    std::string_view name;
    KeyCode key;
};

// Short forms people write in scripts.
constexpr std::array<Alias, 9> aliases = {{
    {"Enter", KeyCode::Return}, {"Esc", KeyCode::Escape}, {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow}, {"Right", KeyCode::RightArrow},
    {"Shift", KeyCode::LeftShift}, {"Ctrl", KeyCode::LeftControl}, {"Alt", KeyCode::LeftAlt},
}};

}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // The table holds "Alpha7", not "7", so a digit is offset from Alpha0: '7' - '0' = 7 gives
    // Alpha7.
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // Starts at 1, so "None" is not accepted as a key.
    for (int i = 1; i < keyCodeCount; ++i) {
        if (equalsIgnoreCase(name, names[i])) return static_cast<KeyCode>(i);
    }
    for (const Alias& alias : aliases) {
        if (equalsIgnoreCase(name, alias.name)) return alias.key;
    }
    return std::nullopt;
}

std::string_view keyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Count itself is rejected too, as it lies one past the last name.
    if (i <= 0 || i >= keyCodeCount) return names[0];
    return names[i];
}

}  // namespace zup
