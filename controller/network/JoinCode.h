#pragma once

#include <optional>
#include <string>

#include "controller/network/QrMatrix.h"

namespace controller {

// What the title screen shows so that friends can join: the address of the
// controller page and its QR code (none when the address does not fit one).
struct JoinCode {
    std::string url;
    std::optional<QrMatrix> qr;

    static JoinCode For(std::string url) {
        JoinCode code{std::move(url), std::nullopt};
        code.qr = QrMatrix::Encode(code.url);
        return code;
    }
};

}  // namespace controller
