#include "image/ImageCodec.h"
