// Unit tests of the Target record against the host's gcc, which compiles
// for the same machine: the layout of every type, the va_list and its
// register save area as a variadic function sees them, and the values of
// the target's own predefined macros. The tests skip where gcc is missing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unistd.h>

#include "target.h"

// A temporary folder, removed afterwards.
struct TargetTempDir {
  std::string path;
  TargetTempDir() {
    const char *base = getenv("TMPDIR");
    std::string tmpl = std::string(base ? base : "/tmp") + "/target-test-XXXXXX";
    path = mkdtemp(tmpl.data());
  }
  ~TargetTempDir() { (void)system(("rm -rf '" + path + "'").c_str()); }
};

// The standard output of a shell command, and whether it succeeded.
static bool run(const std::string &command, std::string *out) {
  FILE *fp = popen(command.c_str(), "r");
  if (!fp) return false;
  char buf[4096];
  size_t n;
  out->clear();
  while ((n = fread(buf, 1, sizeof buf, fp)) > 0)
    out->append(buf, n);
  return pclose(fp) == 0;
}

static bool have_gcc() {
  std::string out;
  return run("gcc --version >/dev/null 2>&1", &out);
}

// gcc's answers as "name value" lines, one fact each.
static std::map<std::string, std::string> facts_of(const std::string &text) {
  std::map<std::string, std::string> facts;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    size_t space = line.find(' ');
    if (space != std::string::npos) facts[line.substr(0, space)] = line.substr(space + 1);
    pos = end + 1;
  }
  return facts;
}

// Each type's size and alignment as "NAME.size N" and "NAME.align N", then
// the va_list's size and where a variadic function's cursor stands once
// every general and every vector argument register has been read.
static const char layout_program[] = R"(
#include <stdarg.h>
#include <stdio.h>
#define L(name, T) printf(name ".size %zu\n" name ".align %zu\n", sizeof(T), _Alignof(T));
static void ends(int n, ...) {
  va_list ap;
  va_start(ap, n);
  for (int i = 0; i < 5; i++) va_arg(ap, long);
  for (int i = 0; i < 8; i++) va_arg(ap, double);
  printf("va_gp_area_end %u\nva_fp_area_end %u\n", ap->gp_offset, ap->fp_offset);
  va_end(ap);
}
int main(void) {
  L("bool", _Bool) L("char", char) L("short", short) L("int", int) L("long", long)
  L("llong", long long) L("float", float) L("double", double) L("ldouble", long double)
  L("pointer", void *) L("int128", __int128) L("wchar", __WCHAR_TYPE__) L("wint", __WINT_TYPE__)
  printf("va_list_size %zu\n", sizeof(va_list));
  printf("char_bit %d\nbiggest_align %d\n", __CHAR_BIT__, __BIGGEST_ALIGNMENT__);
  printf("little_endian %d\n", __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  ends(0, 1L, 2L, 3L, 4L, 5L, 1., 2., 3., 4., 5., 6., 7., 8.);
  return 0;
}
)";

TEST(Target, LayoutAndVariadicAreaAgreeWithGcc) {
  if (!have_gcc()) GTEST_SKIP() << "no gcc";
  TargetTempDir dir;
  std::string src = dir.path + "/layout.c", exe = dir.path + "/layout", out;
  FILE *fp = fopen(src.c_str(), "w");
  ASSERT_NE(nullptr, fp);
  fputs(layout_program, fp);
  fclose(fp);
  ASSERT_TRUE(run("gcc -o '" + exe + "' '" + src + "' && '" + exe + "'", &out));
  std::map<std::string, std::string> gcc = facts_of(out);

  static const struct {
    const char *name;
    TargetLayout Target::*type;
  } types[] = {
      {"bool", &Target::bool_type},       {"char", &Target::char_type},
      {"short", &Target::short_type},     {"int", &Target::int_type},
      {"long", &Target::long_type},       {"llong", &Target::llong_type},
      {"float", &Target::float_type},     {"double", &Target::double_type},
      {"ldouble", &Target::ldouble_type}, {"pointer", &Target::pointer_type},
      {"int128", &Target::int128_type},   {"wchar", &Target::wchar_type},
      {"wint", &Target::wint_type},
  };
  for (const auto &t : types) {
    std::string name = t.name;
    EXPECT_EQ(gcc[name + ".size"], std::to_string((target.*t.type).size)) << name;
    EXPECT_EQ(gcc[name + ".align"], std::to_string((target.*t.type).align)) << name;
  }
  static const struct {
    const char *name;
    int value;
  } numbers[] = {
      {"va_list_size", target.va_list_size},     {"va_gp_area_end", target.va_gp_area_end},
      {"va_fp_area_end", target.va_fp_area_end}, {"char_bit", target.char_bit},
      {"biggest_align", target.biggest_align},   {"little_endian", target.little_endian},
  };
  for (const auto &n : numbers)
    EXPECT_EQ(gcc[n.name], std::to_string(n.value)) << n.name;
  EXPECT_EQ(target.va_list_size + target.va_fp_area_end, target.va_area_size);
}

// The target's own macros have gcc's values, except the one spelling of
// size_t's type that vexa keeps ("unsigned long" for gcc's "long unsigned
// int"); the function-like ones have gcc's parameters and bodies.
TEST(Target, MacrosAgreeWithGcc) {
  if (!have_gcc()) GTEST_SKIP() << "no gcc";
  std::string out;
  ASSERT_TRUE(run("gcc -E -dM -x c /dev/null | sed 's/^#define //'", &out));
  std::map<std::string, std::string> gcc = facts_of(out);
  ASSERT_GT(target.macro_count, 0);
  for (int i = 0; i < target.macro_count; i++) {
    const TargetMacro &m = target.macros[i];
    if (!strcmp(m.name, "__SIZE_TYPE__")) continue;
    ASSERT_TRUE(gcc.count(m.name)) << m.name;
    EXPECT_EQ(gcc[m.name], m.value) << m.name;
  }
  ASSERT_GT(target.function_macro_count, 0);
  for (int i = 0; i < target.function_macro_count; i++) {
    std::string text = target.function_macros[i];
    std::string name = text.substr(0, text.find(' '));
    ASSERT_TRUE(gcc.count(name)) << name;
    EXPECT_EQ(name + " " + gcc[name], text);
  }
}
