#pragma once

#include <string>
#include <string_view>

namespace controller {

// What the phone server tells its owner about phones. Called on server threads,
// in the order things happened on each connection.
class PhoneListener {
  public:
    virtual ~PhoneListener() = default;
    // A phone said hello; returns the device id it plays under (never reused).
    // An empty uuid is a guest.
    virtual int PhoneJoined(const std::string& nickname, const std::string& uuid) = 0;
    // A control message that passed the server's checks, as the phone sent it.
    virtual void PhoneSent(int deviceId, std::string_view text) = 0;
    virtual void PhoneLeft(int deviceId) = 0;
};

}  // namespace controller
