#pragma once

#include "app/Tools.h"

namespace app {

// The ghost tools:
// - "ghost info FILE": reads a ghost recording (compressed bytes as in the backup
//   files, plain bytes, or the Base64 text of the high-score service) and prints its
//   header and sample count; exit status 1 when the file is not a readable recording.
// - "ghost verify FILE": decodes it and reports every reason it could not race as a
//   ghost (decoding errors, too few samples, uncompressed forms, values that are not
//   numbers); exit status 0 only for a usable recording.
// - "ghost record-backups [--track ID] [--out DIR]": records the backup ghosts of a
//   track (all tracks without --track) into the data folder (or DIR).
int RunGhostCommand(const ToolContext& context);

}  // namespace app
