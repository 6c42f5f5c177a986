// ir.h: the optimising path's records, shared by its files only. A function
// is a list of basic blocks of three-address instructions on typed virtual
// registers; memory is reached only by explicit loads and stores.
#pragma once
#include "ir/entry.h"
#include "vexa.h"

#include <vector>

// Register types. i8 and i16 exist only as the width of a memory access:
// a narrow value is kept extended in an i32 register.
enum ИрТип : int32_t { ИТ_НЕТ, ИТ_I8, ИТ_I16, ИТ_I32, ИТ_I64, ИТ_PTR, ИТ_F32, ИТ_F64 };

enum ИрОп : int32_t {
  ОП_КОНСТ,  // рез = imm
  ОП_ПАРАМ,  // рез = the imm-th parameter (its frame slot holds it)
  ОП_КОПИЯ,  // рез = a
  ОП_ЛОКАЛ,  // рез = %rbp + imm (a frame slot; слот names its symbol)
  ОП_ГЛОБАЛ, // рез = &символ
  ОП_ЗАГР,   // рез = *a, `мем` wide, sign- or zero-extended by знак
  ОП_СОХР,   // *a = b, `мем` wide
  ОП_ADD,
  ОП_SUB,
  ОП_MUL,
  ОП_SDIV,
  ОП_UDIV,
  ОП_SREM,
  ОП_UREM,
  ОП_AND,
  ОП_OR,
  ОП_XOR,
  ОП_SHL,
  ОП_SHR, // logical
  ОП_SAR,
  ОП_NEG,
  ОП_NOT,
  // Comparisons of two operands of a's type; the result is an i32 0 or 1.
  ОП_EQ,
  ОП_NE,
  ОП_LT,
  ОП_LE,
  ОП_ULT,
  ОП_ULE,
  // Conversions: the low 8, 16 or 32 bits extended to рез's type, or the low
  // 32 bits of a 64-bit value.
  ОП_SEXT8,
  ОП_ZEXT8,
  ОП_SEXT16,
  ОП_ZEXT16,
  ОП_SEXT32,
  ОП_ZEXT32,
  ОП_TRUNC,
  ОП_ВЫЗОВ, // рез (or none) = a(арг...)
  ОП_PHI,   // рез = the арг[i] that came from блоки[i]
  // Terminators.
  ОП_ПЕРЕХОД, // to цель1
  ОП_ЕСЛИ,    // a nonzero: цель1, else цель2
  ОП_ВОЗВРАТ, // a, or nothing (a < 0)
};

struct ИрИнстр {
  ИрОп оп;
  ИрТип тип; // of рез
  int рез;   // -1: none
  int a, b;  // registers, -1: none
  int64_t imm;
  Symbol *символ; // ОП_ГЛОБАЛ, ОП_ЛОКАЛ
  ИрТип мем;      // width of ОП_ЗАГР/ОП_СОХР: ИТ_I8 ... ИТ_I64
  bool знак;
  int цель1, цель2;
  std::vector<int> арг;   // call arguments, phi values
  std::vector<int> блоки; // phi: the predecessor each value comes from
  bool вариадический;     // a call of a variadic function
};

struct ИрБлок {
  int номер;
  std::vector<ИрИнстр> инстр;
  std::vector<int> пред;
  bool жив; // false once the block is deleted
};

struct ИрФункция {
  Symbol *fn;
  std::vector<ИрБлок> блоки;
  std::vector<ИрТип> типы; // of each virtual register
  int параметров;
  ИрТип тип_результата; // ИТ_НЕТ for void
};

// ir.cpp
int новый_рег(ИрФункция *f, ИрТип ty);
bool терминатор(ИрОп op);
bool сравнение(ИрОп op);
// The successors of a block (from its terminator) and the predecessor lists
// of all blocks.
std::vector<int> преемники(ИрБлок *b);
void пересчитать_предшественников(ИрФункция *f);
void напечатать_ир(ИрФункция *f, FILE *out, const char *stage);
// Stops with an internal error naming the first broken rule.
void проверить_ир(ИрФункция *f, bool ssa, const char *stage);

// lower.cpp: the function as IR, or null with *почему saying which
// construct is outside the subset.
ИрФункция *перевести_функцию(Symbol *fn, const char **почему);

// ssa.cpp
void построить_ssa(ИрФункция *f);
void оптимизировать(ИрФункция *f);
void выйти_из_ssa(ИрФункция *f);

// emit.cpp
void вывести_функцию_ир(ИрФункция *f);
