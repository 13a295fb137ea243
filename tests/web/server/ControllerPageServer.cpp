// A stand-in game for the browser tests: the real network controller service
// serving the real controller page, driven line by line over stdin/stdout.
//
//   stdout (one JSON object a line)        stdin (one JSON object a line)
//   {"event":"listening","port":N}         {"cmd":"view","device":N,"view":"view-5 blue"}
//                                          {"cmd":"message","device":N,"members":{"key":"text",...}}
//   {"event":"connect","device":N,         {"cmd":"restart"}  the server goes down and comes back
//    "uuid":s,"nickname":s,"master":N}                        on the same port
//   {"event":"disconnect","device":N}      {"cmd":"slots","phones":N}  the same, with N players' slots
//                                          {"cmd":"quit"}     (end of input quits too)
//   {"event":"message","device":N,"data":{...}}
//
// Usage: controller_page_server WEB_ROOT
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "controller/network/NetworkService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"
#include "tests/web/server/ServiceEventLines.h"

namespace {

using controller::NetworkService;

using splitslope_web_tests::PrintLine;

class PageServer {
  public:
    explicit PageServer(std::string webRoot) : _webRoot(std::move(webRoot)) {}

    bool Start(int port) {
        controller::NetworkServerSettings settings;
        settings.maxPhones = _phones;
        settings.listen = *controller::ListenAddress::Parse("127.0.0.1:" + std::to_string(port));
        settings.webRoot = _webRoot;
        _subs.clear();
        _service.reset();
        _service = std::make_unique<NetworkService>(controller::SqliteStorage::OpenInMemory(),
                                                    controller::ServiceSettings{}, settings);
        _subs = splitslope_web_tests::PrintServiceEvents(*_service);
        return _service->Start();
    }
    int Port() const { return _service->Port(); }
    void Dispatch() { _service->DispatchPendingEvents(); }

    // Answers one command; false to quit.
    bool Handle(const std::string& line) {
        const nlohmann::json command = nlohmann::json::parse(line, nullptr, false);
        const std::string cmd = command.is_object() ? command.value("cmd", "") : "";
        if (cmd == "view") {
            _service->Message(command.value("device", 0), {{"show_view_id", command.value("view", "")}});
        } else if (cmd == "message" && command.contains("members") && command["members"].is_object()) {
            controller::AirConClient::MessageFields fields;
            for (const auto& [key, value] : command["members"].items()) {
                fields[key] = value.is_string() ? value.get<std::string>() : value.dump();
            }
            _service->Message(command.value("device", 0), fields);
        } else if (cmd == "restart" || cmd == "slots") {
            const int port = Port();
            _phones = command.value("phones", _phones);
            _service->Stop();
            _service->DispatchPendingEvents();
            if (!Start(port)) {
                return false;
            }
            PrintLine({{"event", "listening"}, {"port", Port()}});
        } else if (cmd == "quit") {
            return false;
        } else {
            engine::Log::Error("controller_page_server: unknown command: " + line);
        }
        return true;
    }

  private:
    std::string _webRoot;
    int _phones = controller::NetworkServerSettings::c_defaultMaxPhones;
    std::unique_ptr<NetworkService> _service;
    std::vector<engine::Subscription> _subs;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: controller_page_server WEB_ROOT\n";
        return 2;
    }
    PageServer server(argv[1]);
    if (!server.Start(0)) {
        return 1;
    }
    PrintLine({{"event", "listening"}, {"port", server.Port()}});

    std::string pending;
    for (;;) {
        server.Dispatch();
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 2) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got <= 0) {
            return 0;  // the test runner went away
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!server.Handle(line)) {
                return 0;
            }
        }
    }
}
