#pragma once
// The drawings behind the program's icons, on a 24-unit grid, in colours taken
// from a palette: outlines in the text colour of the surface the picture
// stands on, so they contrast with it in light and dark themes alike.

#include <QPalette>

#include "gui/Artwork.h"

class QPainter;

namespace kvr {

constexpr double kPictureGrid = 24.0;

// Draws `picture` into the 24 x 24 square at the painter's origin. `selected`
// draws it for a highlighted row of the tree.
void DrawPicture(QPainter& painter, Picture picture, const QPalette& palette, bool selected);

}  // namespace kvr
