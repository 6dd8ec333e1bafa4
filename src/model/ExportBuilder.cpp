#include "model/ExportBuilder.h"
