#pragma once

// The controller service's events as JSON lines on stdout, for the browser
// tests' servers:
//   {"event":"connect","device":N,"uuid":s,"nickname":s,"master":N}
//   {"event":"disconnect","device":N}
//   {"event":"message","device":N,"data":{...},"frame":F}   (frame when counted)

#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "controller/client/AirConClient.h"
#include "engine/core/Subscription.h"

namespace splitslope_web_tests {

inline void PrintLine(const nlohmann::json& line) {
    std::cout << line.dump() << std::endl;
}

// Prints every event of the service while the subscriptions live. `frame`, when
// given, stamps each message with the frame it reached the game in.
inline std::vector<engine::Subscription> PrintServiceEvents(controller::AirConClient& service,
                                                            const long long* frame = nullptr) {
    std::vector<engine::Subscription> subs;
    subs.push_back(service.OnConnect.Subscribe([&service](int id) {
        PrintLine({{"event", "connect"},
                   {"device", id},
                   {"uuid", service.GetUuid(id)},
                   {"nickname", service.GetNickname(id)},
                   {"master", service.GetMasterControllerDeviceId().value_or(0)}});
    }));
    subs.push_back(service.OnDisconnect.Subscribe([](int id) {
        PrintLine({{"event", "disconnect"}, {"device", id}});
    }));
    subs.push_back(service.OnMessage.Subscribe([frame](int id, const nlohmann::json& data) {
        nlohmann::json line{{"event", "message"}, {"device", id}, {"data", data}};
        if (frame != nullptr) {
            line["frame"] = *frame;
        }
        PrintLine(line);
    }));
    return subs;
}

}  // namespace splitslope_web_tests
