#pragma once
// The ten logical buttons: the indices of `input_pressed`, `input_held`,
// `input_released`, `input_k` and `input_g`.
#include <cstddef>

namespace korvanith::buttons {

inline constexpr std::size_t kDown = 0;
inline constexpr std::size_t kRight = 1;
inline constexpr std::size_t kUp = 2;
inline constexpr std::size_t kLeft = 3;
inline constexpr std::size_t kConfirm = 4;
inline constexpr std::size_t kCancel = 5;
inline constexpr std::size_t kMenu = 6;
inline constexpr std::size_t kConfirm2 = 7;  // Enter by default
inline constexpr std::size_t kCancel2 = 8;   // Shift by default
inline constexpr std::size_t kMenu2 = 9;     // Ctrl by default

}  // namespace korvanith::buttons
