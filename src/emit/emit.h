// emit.h: the emitter, where a back end's instructions and directives go.
// A back end hands over an opcode with its operands (registers of a width,
// immediates, memory operands, symbols, labels); this emitter prints them
// as GNU assembler text, AT&T syntax. Text no instruction form describes
// yet goes through эм_текст, the one raw-text entry.
//
// Operands are given in AT&T order, source first: эм(ОП_MOV, рег(AX, 8),
// рег(DI, 8)) prints "  mov %rax, %rdi". Nothing here allocates: operands
// are small values, and every line is formatted straight into the output
// block.
#pragma once
#include "vexa.h"

// Registers by their encoding number; XMM0 + n is %xmmN.
enum Рег : uint8_t {
  AX,
  CX,
  DX,
  BX,
  SP,
  BP,
  SI,
  DI,
  R8,
  R9,
  R10,
  R11,
  R12,
  R13,
  R14,
  R15,
  XMM0,
  RIP = XMM0 + 16,
  РЕГ_НЕТ,
};

enum ВидОперанда : uint8_t {
  ОПЕРАНД_РЕГ,
  ОПЕРАНД_ЧИСЛО,
  // disp(base,index,scale); the displacement printed when written (even 0).
  ОПЕРАНД_ПАМЯТЬ,
  // A jump or call target: a label (prefix and number) or a symbol name.
  ОПЕРАНД_МЕТКА,
  ОПЕРАНД_СИМВОЛ,
};

struct МашОперанд {
  ВидОперанда kind;
  Рег reg;       // the register, or a memory operand's base (РЕГ_НЕТ: none)
  uint8_t width; // register width in bytes: 1, 2, 4, 8 (16 for %xmm)
  Рег index;     // a memory operand's index (РЕГ_НЕТ: none)
  uint8_t scale;
  bool has_disp;
  int64_t value;    // immediate, displacement or label number
  const char *text; // a label's prefix or a symbol's name
};

constexpr МашОперанд рег(Рег r, int width) {
  return {ОПЕРАНД_РЕГ, r, (uint8_t)width, РЕГ_НЕТ, 0, false, 0, nullptr};
}
constexpr МашОперанд xmm(int n) {
  return рег((Рег)(XMM0 + n), 16);
}
// $value
constexpr МашОперанд число(int64_t value) {
  return {ОПЕРАНД_ЧИСЛО, РЕГ_НЕТ, 0, РЕГ_НЕТ, 0, false, value, nullptr};
}
// (base), and disp(base) with the displacement always written.
constexpr МашОперанд память(Рег base) {
  return {ОПЕРАНД_ПАМЯТЬ, base, 8, РЕГ_НЕТ, 0, false, 0, nullptr};
}
constexpr МашОперанд память(Рег base, int64_t disp) {
  return {ОПЕРАНД_ПАМЯТЬ, base, 8, РЕГ_НЕТ, 0, true, disp, nullptr};
}
// (base,index,scale)
constexpr МашОперанд память(Рег base, Рег index, int scale) {
  return {ОПЕРАНД_ПАМЯТЬ, base, 8, index, (uint8_t)scale, false, 0, nullptr};
}
// PREFIXnumber, as a jump target: метка(".L.end.", 3) is .L.end.3.
constexpr МашОперанд метка(const char *prefix, int64_t number) {
  return {ОПЕРАНД_МЕТКА, РЕГ_НЕТ, 0, РЕГ_НЕТ, 0, false, number, prefix};
}
// A name as written, as a jump or call target.
constexpr МашОперанд символ(const char *name) {
  return {ОПЕРАНД_СИМВОЛ, РЕГ_НЕТ, 0, РЕГ_НЕТ, 0, false, 0, name};
}

// The mnemonics, spelled as printed; ОП_ is followed by the mnemonic.
#define VEXA_OPCODES(X)                                                                            \
  X(PUSH, push)                                                                                    \
  X(POP, pop) X(MOV, mov) X(MOVQ, movq) X(MOVL, movl) X(LEA, lea) X(ADD, add) X(SUB, sub)          \
      X(IMUL, imul) X(AND, and) X(OR, or) X(XOR, xor) X(CMP, cmp) X(TEST, test) X(SHL, shl)        \
          X(SHR, shr) X(SAR, sar) X(NEG, neg) X(NOT, not ) X(JMP, jmp) X(JE, je) X(JNE, jne)       \
              X(CALL, call) X(RET, ret) X(LEAVE, leave) X(CQO, cqo) X(SETE, sete) X(SETNE, setne)  \
                  X(SETP, setp) X(SETNP, setnp) X(MOVZBL, movzbl) X(MOVZWL, movzwl)                \
                      X(MOVSBL, movsbl) X(MOVSWL, movswl) X(MOVSD, movsd) X(MOVSS, movss)          \
                          X(FLDT, fldt) X(FSTPT, fstpt) X(FSTP, fstp) X(XCHG, xchg) X(SBB, sbb)    \
                              X(ADC, adc)

enum Опкод : uint8_t {
#define VEXA_OPCODE_ENUM(name, text) ОП_##name,
  VEXA_OPCODES(VEXA_OPCODE_ENUM)
#undef VEXA_OPCODE_ENUM
};

// The emitter writes to `out` from here on.
void эм_начать(FILE *out);
// Sends what is still buffered to the stream.
void эм_закончить(void);
// A line that waits for the next line of output: `hook` is called once,
// just before that line is printed (a row of the line table that is
// written only when code follows it). Null cancels it.
void эм_перед_следующей(void (*hook)(void));

void эм(Опкод op);
void эм(Опкод op, МашОперанд a);
void эм(Опкод op, МашОперанд src, МашОперанд dst);
// "PREFIXnumber:"
void эм_метку(const char *prefix, int64_t number);

// The raw-text entry: one line of assembler text from a printf template
// (a newline is added), for what has no instruction form here yet.
void эм_текст(const char *fmt, ...) VEXA_PRINTF(1, 2);
