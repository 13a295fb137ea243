/*
 * Turns text into a square matrix of dark and light modules with libqrencode, copying the result
 * so that the library's own code object is freed on return.
 */
#include "controller/network/QrMatrix.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace controller {

std::optional<QrMatrix> QrMatrix::Encode(std::string_view text) {
    const std::string data(text);
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(data.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
    if (!code || code->width <= 0) {
        return std::nullopt;
    }
    QrMatrix matrix;
    matrix.size = code->width;
    matrix.modules.resize(static_cast<size_t>(code->width) * static_cast<size_t>(code->width));
    for (size_t i = 0; i < matrix.modules.size(); ++i) {
        // Only the lowest bit holds the colour.
        matrix.modules[i] = static_cast<uint8_t>(code->data[i] & 1);
    }
    return matrix;
}

}  // namespace controller
