#include "image/ImageFile.h"
