#pragma once

#include "app/Tools.h"

namespace app {

// "splitslope ghost info FILE": reads a ghost recording (compressed bytes as in
// the backup files, plain bytes, or the Base64 text of the high-score service)
// and prints its header and sample count. Exit status 1 when the file is not a
// readable recording.
int RunGhostCommand(const ToolContext& context);

}  // namespace app
