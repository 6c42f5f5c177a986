// codegen.h: what the code generator's files share among themselves. Two
// sections, one per group of files; each file's owner declares there the
// functions it defines that another code-generator file calls.
#pragma once
#include "vexa.h"

// ---------------------------------------------------------------------------
// Output, data, frames, calls, statements, variadic functions
// (output.cpp, data.cpp, frame.cpp, call.cpp, stmt.cpp, variadic.cpp)

// ---------------------------------------------------------------------------
// Expressions and conversions (expr.cpp, convert.cpp)
