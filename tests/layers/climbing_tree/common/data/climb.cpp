// A data file reaching up to the options.
#include "common/options/options.h"
