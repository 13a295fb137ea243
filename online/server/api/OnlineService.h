#pragma once

#include <memory>

#include "online/server/api/ApiContext.h"
#include "online/server/api/Router.h"

namespace online {

// The whole API over one storage: every request in, one JSON answer out. A
// database failure is answered 503 (nothing of that request was confirmed), any
// other failure 500; both are logged.
class OnlineService {
  public:
    OnlineService(Storage& storage, const ServerConfig& config);

    HttpResponse Handle(const HttpRequest& request);

  private:
    ApiContext _context;
    Router _router;
};

}  // namespace online
