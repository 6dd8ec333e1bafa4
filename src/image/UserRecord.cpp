#include "image/UserRecord.h"
