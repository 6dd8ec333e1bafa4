#include "image/FreqBand.h"
