// parse.h: what the parser's files share among themselves. Two sections,
// one per side of the parser; each file's owner declares there the
// functions it defines that another parser file calls.
#pragma once
#include "vexa.h"

// ---------------------------------------------------------------------------
// Declarations side: scopes and symbols, specifiers and declarators, struct
// layout, initializers, the translation unit, variable-length arrays
// (scope.cpp, declarator.cpp, struct.cpp, initializer.cpp, unit.cpp, vla.cpp)

// ---------------------------------------------------------------------------
// Expressions side: nodes, expressions, constant expressions, statements
// (node.cpp, expr.cpp, const.cpp, stmt.cpp)
