/*
 * Sends the service's log events to one shared spdlog logger on standard output.
 */
#include "online/server/ServerLog.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace online {
namespace {

spdlog::logger& Logger() {
    // Built on the first call and kept from then on; C++ makes this initialisation safe when
    // several threads log first at once. spdlog refuses a second logger of the same name.
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto made = spdlog::stdout_logger_mt("splitslope-online");
        made->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        made->flush_on(spdlog::level::info);
        return made;
    }();
    return *logger;
}

}  // namespace

void ServerLog::Info(std::string_view text) {
    Logger().info("{}", text);
}

void ServerLog::Warning(std::string_view text) {
    Logger().warn("{}", text);
}

void ServerLog::Error(std::string_view text) {
    Logger().error("{}", text);
}

}  // namespace online
