#pragma once

#include "app/Tools.h"

namespace app {

// "splitslope thumbnails [FOLDER]": draws the pictures the menus show from the
// game's own content, offscreen: each track of Content/Maps.json from just below
// its start looking down the run (at the track's mapThumbnail path), and each
// character of Content/Characters.json in its first skin (at its icon path), each
// trick and pose of the rider's collections as the first character turned as the
// move turns it against the move's colour (at its icon and smallIcon paths:
// Icons/Tricks/, Icons/Poses/), and the application icon at each of its sizes
// (AppIcon, Icons/App/).
// The paths are inside the data folder, or inside FOLDER when given. Run it again
// when a track or a rider's look changes.
int RunThumbnailsCommand(const ToolContext& context);

}  // namespace app
