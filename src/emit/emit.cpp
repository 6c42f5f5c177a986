// emit.cpp: the assembler-text emitter. Instructions are formatted by hand
// straight into a block of output; the raw-text entry formats its printf
// templates the same way, falling back to vfprintf for what it cannot.
#include "emit/emit.h"

static FILE *поток;

// Room for one output line, assembled in place. A line longer than that (a
// long asm statement, say) goes through vfprintf instead.
struct БуферСтроки {
  char *text;
  size_t length;
  size_t capacity;
};

static bool дописать(БуферСтроки *b, const char *s, size_t n) {
  if (n > b->capacity - b->length) return false;
  memcpy(b->text + b->length, s, n);
  b->length += n;
  return true;
}

static bool дописать_число(БуферСтроки *b, uint64_t magnitude, bool negative) {
  char digits[24];
  char *p = digits + sizeof digits;
  do {
    *--p = (char)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (negative) *--p = '-';
  return дописать(b, p, (size_t)(digits + sizeof digits - p));
}

static uint64_t модуль(int64_t v) {
  return v < 0 ? 0 - (uint64_t)v : (uint64_t)v;
}

// The same text as vfprintf of the template, for the conversions the
// templates use nearly all the time: %%, %c, %s, %d, %u, %ld, %lu without
// flags, width or precision. False for any other conversion (%Lf, %+ld) or
// an overlong line; the caller then prints the line with vfprintf.
static bool форматировать(БуферСтроки *b, const char *fmt, va_list ap) {
  const char *p = fmt;
  for (;;) {
    const char *run = p;
    while (*p && *p != '%')
      p++;
    if (!дописать(b, run, (size_t)(p - run))) return false;
    if (!*p) return дописать(b, "\n", 1);
    bool ok;
    switch (p[1]) {
    case '%':
      ok = дописать(b, "%", 1);
      break;
    case 'c': {
      char c = (char)va_arg(ap, int);
      ok = дописать(b, &c, 1);
      break;
    }
    case 's': {
      const char *str = va_arg(ap, const char *);
      if (!str) str = "(null)";
      ok = дописать(b, str, strlen(str));
      break;
    }
    case 'd': {
      int v = va_arg(ap, int);
      ok = дописать_число(b, модуль(v), v < 0);
      break;
    }
    case 'u':
      ok = дописать_число(b, va_arg(ap, unsigned), false);
      break;
    case 'l':
      if (p[2] == 'd') {
        long v = va_arg(ap, long);
        ok = дописать_число(b, модуль(v), v < 0);
      } else if (p[2] == 'u') {
        ok = дописать_число(b, va_arg(ap, unsigned long), false);
      } else {
        return false;
      }
      p++;
      break;
    default:
      return false;
    }
    if (!ok) return false;
    p += 2;
  }
}

// Lines are gathered into blocks before they reach the stream: a write per
// line costs more than the formatting. эм_закончить sends the rest.
static char блок[1 << 16];
static size_t заполнено;
static const size_t МАКС_СТРОКА = 1024;

static void сбросить_блок(void) {
  if (заполнено) fwrite(блок, 1, заполнено, поток);
  заполнено = 0;
}

void эм_начать(FILE *out) {
  поток = out;
  заполнено = 0;
}

void эм_закончить(void) {
  сбросить_блок();
}

static void (*ожидающая)(void);

void эм_перед_следующей(void (*hook)(void)) {
  ожидающая = hook;
}

// Every line starts here: the waiting line goes first, and the block has
// room for a line of МАКС_СТРОКА bytes after it.
static void начать_строку(void) {
  if (ожидающая) {
    void (*hook)(void) = ожидающая;
    ожидающая = nullptr;
    hook();
  }
  if (sizeof блок - заполнено < МАКС_СТРОКА) сбросить_блок();
}

// Formatting by hand takes a fraction of vfprintf's time, and printing is
// where the code generator spends most of its own.
void эм_текст(const char *fmt, ...) {
  начать_строку();
  va_list ap, copy;
  va_start(ap, fmt);
  va_copy(copy, ap);
  БуферСтроки b = {блок + заполнено, 0, МАКС_СТРОКА};
  if (форматировать(&b, fmt, copy)) {
    заполнено += b.length;
  } else {
    сбросить_блок();
    vfprintf(поток, fmt, ap);
    fputc('\n', поток);
  }
  va_end(copy);
  va_end(ap);
}

// ---------------------------------------------------------------------------
// Instructions

struct Мнемоника {
  const char *text;
  uint8_t length;
};

static constexpr Мнемоника мнемоники[] = {
#define VEXA_OPCODE_TEXT(name, text) {#text, sizeof #text - 1},
    VEXA_OPCODES(VEXA_OPCODE_TEXT)
#undef VEXA_OPCODE_TEXT
};

// Register names by encoding number and width (without the '%').
static const char *const имена64[16] = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi",
                                        "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15"};
static const char *const имена32[16] = {"eax",  "ecx",  "edx",  "ebx", "esp",  "ebp",
                                        "esi",  "edi",  "r8d",  "r9d", "r10d", "r11d",
                                        "r12d", "r13d", "r14d", "r15d"};
static const char *const имена16[16] = {"ax",   "cx",   "dx",   "bx",  "sp",   "bp",
                                        "si",   "di",   "r8w",  "r9w", "r10w", "r11w",
                                        "r12w", "r13w", "r14w", "r15w"};
static const char *const имена8[16] = {"al",   "cl",   "dl",   "bl",  "spl",  "bpl",
                                       "sil",  "dil",  "r8b",  "r9b", "r10b", "r11b",
                                       "r12b", "r13b", "r14b", "r15b"};

// Every line starts with at least МАКС_СТРОКА bytes free in the block,
// room for any instruction but its names: registers, numbers and
// punctuation are written unchecked. A name (a symbol or a label prefix)
// is of any length: before one the block is sent out unless it leaves
// ЗАПАС bytes after the name, and a name longer than the block goes
// straight to the stream.
static const size_t ЗАПАС = 128;

static void записать(const char *s, size_t n) {
  memcpy(блок + заполнено, s, n);
  заполнено += n;
}

static void записать_имя(const char *s) {
  size_t n = strlen(s);
  if (n + ЗАПАС > sizeof блок - заполнено) {
    сбросить_блок();
    if (n + ЗАПАС > sizeof блок) {
      fwrite(s, 1, n, поток);
      return;
    }
  }
  записать(s, n);
}

static void записать_знак(char c) {
  блок[заполнено++] = c;
}

static void записать_число(int64_t v) {
  char digits[24];
  char *p = digits + sizeof digits;
  uint64_t magnitude = модуль(v);
  do {
    *--p = (char)('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (v < 0) *--p = '-';
  записать(p, (size_t)(digits + sizeof digits - p));
}

static void записать_рег(Рег r, int width) {
  записать_знак('%');
  if (r == RIP) return записать("rip", 3);
  if (r >= XMM0) {
    записать("xmm", 3);
    return записать_число(r - XMM0);
  }
  const char *const *names = width == 8   ? имена64
                             : width == 4 ? имена32
                             : width == 2 ? имена16
                                          : имена8;
  записать(names[r], strlen(names[r]));
}

static void записать_операнд(const МашОперанд &o) {
  switch (o.kind) {
  case ОПЕРАНД_РЕГ:
    return записать_рег(o.reg, o.size);
  case ОПЕРАНД_ЧИСЛО:
    записать_знак('$');
    return записать_число(o.value);
  case ОПЕРАНД_ПАМЯТЬ:
  case ОПЕРАНД_ПАМЯТЬ_БЕЗ_СМЕЩЕНИЯ:
    if (o.kind == ОПЕРАНД_ПАМЯТЬ) записать_число(o.value);
    записать_знак('(');
    if (o.reg != РЕГ_НЕТ) записать_рег(o.reg, 8);
    if (o.index != РЕГ_НЕТ) {
      записать_знак(',');
      записать_рег(o.index, 8);
      записать_знак(',');
      записать_число(o.size);
    }
    return записать_знак(')');
  case ОПЕРАНД_МЕТКА:
    записать_имя(o.text);
    return записать_число(o.number);
  case ОПЕРАНД_СИМВОЛ:
    return записать_имя(o.text);
  case ОПЕРАНД_КОСВЕННЫЙ:
    записать_знак('*');
    return записать_рег(o.reg, 8);
  }
}

static void начать_инструкцию(Опкод op) {
  начать_строку();
  записать("  ", 2);
  записать(мнемоники[op].text, мнемоники[op].length);
}

void эм(Опкод op) {
  начать_инструкцию(op);
  записать_знак('\n');
}

void эм(Опкод op, МашОперанд a) {
  начать_инструкцию(op);
  записать_знак(' ');
  записать_операнд(a);
  записать_знак('\n');
}

void эм(Опкод op, МашОперанд src, МашОперанд dst) {
  начать_инструкцию(op);
  записать_знак(' ');
  записать_операнд(src);
  записать(", ", 2);
  записать_операнд(dst);
  записать_знак('\n');
}

void эм_метку(const char *prefix, int number) {
  начать_строку();
  записать_имя(prefix);
  записать_число(number);
  записать(":\n", 2);
}

void эм_метку(const char *name) {
  начать_строку();
  записать_имя(name);
  записать(":\n", 2);
}
