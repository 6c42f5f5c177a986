// target.h: what vexa knows about the machine and system it compiles for,
// in one record: the layout of the types, the variable-argument area, the
// thresholds of the calling convention that the front end needs, the
// predefined macros that describe the target, and where the driver finds
// the assembler, the linker, the start files and the system headers.
// One constant instance exists per target; `target` is the one in use,
// chosen once at start-up, and nothing writes to it.
#pragma once

struct TargetLayout {
  int size;
  int align;
};

struct TargetMacro {
  const char *name;
  const char *value;
};

struct Target {
  const char *triple; // what -dumpmachine and -v print

  // The scalar types. A char is signed unless -funsigned-char says not.
  int char_bit;
  bool little_endian;
  TargetLayout bool_type, char_type, short_type, int_type, long_type, llong_type;
  TargetLayout float_type, double_type, ldouble_type, pointer_type, int128_type;
  TargetLayout wchar_type, wint_type; // the sizes of wchar_t and wint_t
  // A _BitInt of more than 64 bits is stored as two words with this
  // alignment, not the 16 of __int128.
  int wide_bitint_align;
  // The largest alignment any type needs (__BIGGEST_ALIGNMENT__): the
  // stack pointer's at a call, what alloca promises, and the _Alignof of
  // a wider vector.
  int biggest_align;

  // Calling convention facts the front end asks about. A struct, union or
  // vector larger than this is returned through a hidden pointer that the
  // caller passes in the first argument register.
  int max_register_aggregate;
  // The va_list cursor (one element of the __builtin_va_list array), and
  // the register save area of a variadic function that follows it in the
  // hidden local __va_area__: the general registers fill it up to
  // va_gp_area_end, the vector registers up to va_fp_area_end.
  int va_list_size;
  int va_gp_area_end;
  int va_fp_area_end;
  int va_area_size; // va_list_size + va_fp_area_end

  // The predefined macros whose values are this target's and are not made
  // from the layout above (those are written by the preprocessor from it),
  // and the function-like ones, as "NAME(PARAMS) BODY" texts.
  const TargetMacro *macros;
  int macro_count;
  const char *const *function_macros;
  int function_macro_count;

  // The driver: programs, the linker's emulation and dynamic linker, and
  // the folders searched, each list ending in a null pointer.
  const char *assembler;
  const char *linker;
  const char *linker_emulation;
  const char *dynamic_linker;
  const char *const *crt_dirs;            // crt1.o, crti.o, crtn.o: first with crti.o
  const char *const *gcc_crt_patterns;    // glob patterns of GCC's crtbegin.o
  const char *const *linker_search_dirs;  // -L folders after the user's
  const char *const *system_include_dirs; // after vexa's own headers
  const char *const *print_library_dirs;  // the tail of -print-search-dirs' libraries
};

// The target in use.
extern const Target &target;
