#pragma once

#include "app/Tools.h"

namespace app {

// "splitslope matches download --url URL --key-file F [--max N] --out FILE": the
// newest N (1 to 2499, default 2499) match records of the telemetry collection at
// URL (its /rest/matches), newest first, one JSON record a line.
// "splitslope matches plot --track ID --in FILE --out PICTURE.png [--routes
// PICTURE.png]": the pictures designers read: the track from above with every
// failed landing, reset and trick and spin attempt of the file's records on it,
// and the shares of the routes through its branches (default: PICTURE-routes.png).
int RunMatchesCommand(const ToolContext& context);

}  // namespace app
