// preprocess.h: what the preprocessor's files share among themselves.
#pragma once
#include "vexa.h"
