#include "missing-header.h"
