// Includes a data file may make.
#include <vector>

#include "beside.h"
#include "common/data/records.h"
#include "common/platform/screen.h"
#include "common/text/text_format.h"
