// A climb past the include roots, through the folder beside this one.
#include "../options/options.h"
