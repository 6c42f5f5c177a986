// Weak placeholders for the functions and globals of vexa.h, so the whole
// tree links while subsystems are being filled in; every real definition
// overrides its placeholder. Calling a placeholder stops the process.
#include "vexa.h"

// Each function placeholder below hands its own name here and goes no further, so its parameters
// are never read and a non-void one needs no return statement: [[noreturn]] tells the compiler
// that control cannot run off its end. The globals work differently: they are plain zeroed
// storage, and reading one prints nothing and stops nothing. Which definition a program gets is
// settled when it is linked, so nothing here has to be registered or called first.
[[noreturn]] static void missing(const char *name) {
  // Written straight to stderr rather than through error(): that function has a placeholder below,
  // which would call back here and recurse without end.
  fprintf(stderr, "internal error: %s is not implemented\n", name);
  // exit() flushes and closes the open stdio streams, so output begun before the call may be left
  // on disk half written; status 1 tells the calling process that the run failed.
  exit(1);
}

// The parameter types must match the real function's. C++ takes a different parameter list as a
// separate overload, which would stand beside the real function instead of giving way to it. The
// string is spelled by hand, so renaming a function means changing it too. With strings.cpp in the
// link, its ordinary definitions win from here through строка_склеить3.
__attribute__((weak)) char *формат(const char *fmt, ...) { missing("формат"); }
__attribute__((weak)) void массив_строк_добавить(StringArray *arr, char *s) { missing("массив_строк_добавить"); }
__attribute__((weak)) bool массив_строк_вставить(StringArray *arr, int index, char *s) { missing("массив_строк_вставить"); }
__attribute__((weak)) bool массив_строк_удалить(StringArray *arr, int index) { missing("массив_строк_удалить"); }
__attribute__((weak)) bool массив_строк_установить(StringArray *arr, int index, char *s) { missing("массив_строк_установить"); }
__attribute__((weak)) char *массив_строк_получить(StringArray *arr, int index) { missing("массив_строк_получить"); }
// A placeholder exits rather than return a neutral value, because such a value would pass for a
// real answer: -1 from the function in strings.cpp means "not found", and массив_строк_содержит
// would turn it into false.
__attribute__((weak)) int массив_строк_найти(StringArray *arr, const char *s) { missing("массив_строк_найти"); }
__attribute__((weak)) bool массив_строк_содержит(StringArray *arr, const char *s) { missing("массив_строк_содержит"); }
__attribute__((weak)) int массив_строк_очистить(StringArray *arr) { missing("массив_строк_очистить"); }
__attribute__((weak)) int массив_строк_освободить(StringArray *arr) { missing("массив_строк_освободить"); }
__attribute__((weak)) char *строка_дублировать(const char *s) { missing("строка_дублировать"); }
__attribute__((weak)) char *строка_склеить(const char *a, const char *b) { missing("строка_склеить"); }
__attribute__((weak)) char *строка_склеить3(const char *a, const char *b, const char *c) { missing("строка_склеить3"); }
__attribute__((weak)) void *хеш_получить(HashMap *map, const char *key) { missing("хеш_получить"); }
__attribute__((weak)) void *хеш_получить2(HashMap *map, const char *key, int keylen) { missing("хеш_получить2"); }
// The void functions exit as well: an insertion that quietly did nothing would show up only later,
// as a failed lookup far from its cause.
__attribute__((weak)) void хеш_вставить(HashMap *map, const char *key, void *val) { missing("хеш_вставить"); }
__attribute__((weak)) void хеш_вставить2(HashMap *map, const char *key, int keylen, void *val) { missing("хеш_вставить2"); }
__attribute__((weak)) void хеш_удалить(HashMap *map, const char *key) { missing("хеш_удалить"); }
__attribute__((weak)) void хеш_удалить2(HashMap *map, const char *key, int keylen) { missing("хеш_удалить2"); }
__attribute__((weak)) void хеш_тест(void) { missing("хеш_тест"); }
__attribute__((weak)) uint32_t decode_utf8(char **new_pos, char *p) { missing("decode_utf8"); }
__attribute__((weak)) int encode_utf8(char *buf, uint32_t c) { missing("encode_utf8"); }
__attribute__((weak)) bool is_ident1(uint32_t c) { missing("is_ident1"); }
__attribute__((weak)) bool is_ident2(uint32_t c) { missing("is_ident2"); }
__attribute__((weak)) int ширина_символа(uint32_t c) { missing("ширина_символа"); }
__attribute__((weak)) int display_width(char *p, int len) { missing("display_width"); }
// Null until a strong definition supplies a value. The linker does not compare the types of
// variables, so this one has to be kept equal to the real definition by hand.
__attribute__((weak)) SourceFile *акт_файл;
__attribute__((weak)) SourceFile *new_file(char *name, int file_no, char *contents) { missing("new_file"); }
__attribute__((weak)) SourceFile **get_input_files(void) { missing("get_input_files"); }
__attribute__((weak)) bool equal(Token *tok, const char *op) { missing("equal"); }
__attribute__((weak)) Token *skip(Token *tok, const char *op) { missing("skip"); }
__attribute__((weak)) bool consume(Token **rest, Token *tok, const char *str) { missing("consume"); }
// The caller's message is dropped and only the name "error" is printed. It still does not return,
// which strings.cpp relies on: выделить calls нехватка_памяти on failure and then returns its
// pointer without a second test.
__attribute__((weak)) void error(const char *fmt, ...) { missing("error"); }
__attribute__((weak)) void error_at(char *loc, const char *fmt, ...) { missing("error_at"); }
__attribute__((weak)) void error_tok(Token *tok, const char *fmt, ...) { missing("error_tok"); }
// This ends the process too, so nothing after a warning runs while the placeholder is in use.
__attribute__((weak)) void warn_tok(Token *tok, const char *fmt, ...) { missing("warn_tok"); }
__attribute__((weak)) void отследить_память(void *p) { missing("отследить_память"); }
// A cleanup call counts like any other: reaching this one at the end of an otherwise good run
// still gives status 1.
__attribute__((weak)) void free_all_tokens(void) { missing("free_all_tokens"); }
__attribute__((weak)) Token *tokenize_file(char *path) { missing("tokenize_file"); }
__attribute__((weak)) Token *tokenize(SourceFile *file) { missing("tokenize"); }
__attribute__((weak)) Token *tokenize_string_literal(Token *tok, Type *basety) { missing("tokenize_string_literal"); }
__attribute__((weak)) void convert_pp_tokens(Token *tok) { missing("convert_pp_tokens"); }
__attribute__((weak)) bool зарезервированное_слово(Token *tok) { missing("зарезервированное_слово"); }
// The functions that preprocess.h declares, such as register_macro, have no placeholder here, so a
// preprocessor file that calls one needs its real definition in the link.
__attribute__((weak)) void init_macros(void) { missing("init_macros"); }
__attribute__((weak)) Macro *define_macro(char *name, char *buf) { missing("define_macro"); }
__attribute__((weak)) void undef_macro(char *name) { missing("undef_macro"); }
__attribute__((weak)) Token *preprocess(Token *tok) { missing("preprocess"); }
__attribute__((weak)) void free_all_preprocess(void) { missing("free_all_preprocess"); }
__attribute__((weak)) char *search_include_paths(char *filename) { missing("search_include_paths"); }
// A zeroed StringArray is a valid empty one: массив_строк_добавить sees null items, allocates 8
// slots and stores at index 0, and the ninth string doubles the capacity to 16.
__attribute__((weak)) StringArray include_paths;
// These type pointers are null here, so code that looks through one needs the strong definition
// linked in.
__attribute__((weak)) Type *ty_void;
__attribute__((weak)) Type *ty_bool;
__attribute__((weak)) Type *ty_char;
__attribute__((weak)) Type *ty_short;
__attribute__((weak)) Type *ty_int;
__attribute__((weak)) Type *ty_long;
__attribute__((weak)) Type *ty_uchar;
__attribute__((weak)) Type *ty_ushort;
__attribute__((weak)) Type *ty_uint;
__attribute__((weak)) Type *ty_ulong;
__attribute__((weak)) Type *ty_float;
__attribute__((weak)) Type *ty_double;
__attribute__((weak)) Type *ty_ldouble;
__attribute__((weak)) Type *выделить_тип(int kind, int size, int align) { missing("выделить_тип"); }
__attribute__((weak)) Type *отследить_тип(Type *ty) { missing("отследить_тип"); }
__attribute__((weak)) void free_all_types(void) { missing("free_all_types"); }
__attribute__((weak)) bool is_integer(Type *ty) { missing("is_integer"); }
__attribute__((weak)) bool is_flonum(Type *ty) { missing("is_flonum"); }
__attribute__((weak)) bool is_numeric(Type *ty) { missing("is_numeric"); }
__attribute__((weak)) bool is_compatible(Type *t1, Type *t2) { missing("is_compatible"); }
__attribute__((weak)) Type *copy_type(Type *ty) { missing("copy_type"); }
__attribute__((weak)) Type *pointer_to(Type *base) { missing("pointer_to"); }
__attribute__((weak)) Type *func_type(Type *return_ty) { missing("func_type"); }
__attribute__((weak)) Type *array_of(Type *base, int size) { missing("array_of"); }
__attribute__((weak)) Type *vla_of(Type *base, Node *expr) { missing("vla_of"); }
__attribute__((weak)) Type *enum_type(void) { missing("enum_type"); }
__attribute__((weak)) Type *struct_type(void) { missing("struct_type"); }
__attribute__((weak)) void add_type(Node *node) { missing("add_type"); }
__attribute__((weak)) Node *new_cast(Node *expr, Type *ty) { missing("new_cast"); }
__attribute__((weak)) int64_t const_expr(Token **rest, Token *tok) { missing("const_expr"); }
__attribute__((weak)) Symbol *parse(Token *tok) { missing("parse"); }
__attribute__((weak)) void codegen(Symbol *prog, FILE *out) { missing("codegen"); }
__attribute__((weak)) int align_to(int n, int align) { missing("align_to"); }
// The array functions in strings.cpp free the strings they remove, so what is added must come from
// the heap, for instance from строка_дублировать, and not be a literal or an argv entry.
__attribute__((weak)) StringArray input_files;
__attribute__((weak)) char *option_output_file;
// The flags from here on start as false and the paths as null; any other default has to come from
// the strong definition.
__attribute__((weak)) bool option_cc1_mode;
__attribute__((weak)) bool option_compile_only;
__attribute__((weak)) bool option_assembly_only;
__attribute__((weak)) bool option_preprocess_only;
__attribute__((weak)) bool option_make_depend;
__attribute__((weak)) bool option_make_depend_with_compile;
__attribute__((weak)) bool option_make_depend_only;
__attribute__((weak)) bool option_phony_targets;
__attribute__((weak)) bool option_verbose_commands;
__attribute__((weak)) char *option_depend_file;
__attribute__((weak)) char *option_target_name;
__attribute__((weak)) bool opt_fcommon;
__attribute__((weak)) bool opt_fpic;
__attribute__((weak)) StringArray standard_include_paths;
__attribute__((weak)) StringArray forced_includes;
__attribute__((weak)) FileType source_type_override;
__attribute__((weak)) StringArray linker_extra_args;
__attribute__((weak)) bool option_static_link;
__attribute__((weak)) bool option_shared_lib;
__attribute__((weak)) char *base_file;
__attribute__((weak)) char *compiler_output_path;
// While still zeroed, массив_строк_очистить returns 1 because items is null, but
// массив_строк_освободить returns 0: its loop runs no times and free(nullptr) does nothing.
__attribute__((weak)) StringArray temporary_files;
__attribute__((weak)) int главн(int argc, char **argv) { missing("главн"); }
__attribute__((weak)) bool file_exists(char *path) { missing("file_exists"); }
__attribute__((weak)) bool string_ends_with(const char *s, const char *suffix) { missing("string_ends_with"); }
__attribute__((weak)) char *change_extension(char *path, const char *extn) { missing("change_extension"); }
__attribute__((weak)) FILE *open_output_file(char *path) { missing("open_output_file"); }
__attribute__((weak)) void close_output_file(FILE *out, char *path) { missing("close_output_file"); }
__attribute__((weak)) char *escape_for_makefile(char *s) { missing("escape_for_makefile"); }
__attribute__((weak)) void output_preprocessed_tokens(Token *tok) { missing("output_preprocessed_tokens"); }
__attribute__((weak)) void output_file_dependencies(void) { missing("output_file_dependencies"); }
