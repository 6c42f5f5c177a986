#include "pp_include_depth.c"
