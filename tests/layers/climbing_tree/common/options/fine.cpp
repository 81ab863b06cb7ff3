// The options may include the data.
#include "common/data/records.h"
