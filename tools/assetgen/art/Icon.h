// The application icon: the desktop's launcher, the package and the web page show it.
#pragma once
#include "../raster/Canvas.h"

namespace art {

// The icon at size x size pixels (drawn from vectors at every size, never scaled down).
Canvas appIcon(int size);

}  // namespace art
