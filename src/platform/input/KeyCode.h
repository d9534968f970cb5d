#pragma once
// Keyboard keys the game reads, independent of the window library.

#include <optional>
#include <string_view>

namespace zup {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// Number of key slots, for tables indexed by key.
constexpr int keyCodeCount = static_cast<int>(KeyCode::Count);

/// Key named as in scripts ("W", "7", "Space", "LeftShift", "F5", "UpArrow"; case-insensitive);
/// none for an unknown name.
std::optional<KeyCode> keyCodeFromName(std::string_view name);
/// Canonical name of the key ("W", "Alpha7", "Space"); "None" for None or an out-of-range value.
std::string_view keyCodeName(KeyCode key);

}  // namespace zup
