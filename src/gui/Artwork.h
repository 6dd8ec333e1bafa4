#pragma once
// The program's pictures live in a static library's resources; this makes sure
// they are registered before a window asks for one.

void EnsureArtwork();
