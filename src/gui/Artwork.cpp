#include "gui/Artwork.h"

#include <QtGlobal>

// Outside any namespace, as the resource initialiser requires.
void EnsureArtwork() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(kvrprog);
        return true;
    }();
    (void)registered;
}
