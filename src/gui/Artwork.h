#pragma once
// The program's pictures. The tool bar's and the tree's are drawn in code, at
// whatever size and screen scale asks for them and in the colours of the
// current palette, so they stay sharp at 150 % and 200 % and visible in a dark
// theme. The application icon and the About banner are resources.

#include <QIcon>

#include "app/Picture.h"

// Registers the resources; call before a window asks for one of them.
// Outside any namespace, as the resource initialiser requires.
void EnsureArtwork();

namespace kvr {

// An icon that draws `picture` anew for each size, scale and palette.
QIcon ArtworkIcon(Picture picture);

}  // namespace kvr
