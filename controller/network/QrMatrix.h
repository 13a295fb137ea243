#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace controller {

// The modules of a QR code (square, `size` × `size`, row by row; true = dark),
// for the title screen to draw next to the address. A quiet zone of four
// modules around it is the drawer's job.
struct QrMatrix {
    int size = 0;
    std::vector<uint8_t> modules;

    bool IsDark(int x, int y) const { return modules[static_cast<size_t>(y * size + x)] != 0; }

    // Byte-mode, medium error correction; none when the text does not fit.
    static std::optional<QrMatrix> Encode(std::string_view text);
};

}  // namespace controller
