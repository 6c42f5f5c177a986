// link.cpp: the assembler and linker command lines, the lookup of the host's
// C start files and GCC support directory, and the temporary files that hold
// intermediate results until the driver exits.
#include "vexa.h"

#include <glob.h>
#include <initializer_list>
#include <libgen.h>
#include <unistd.h>

StringArray temporary_files;

// Under -g the assembler's line table has the version of the rest of the
// debugging information (a DWARF 5 one names the unit's directory as file 0).
void run_assembler(char *input, char *output) {
  char *dwarf = opt_debug_level ? формат("--gdwarf-%d", opt_dwarf_version) : nullptr;
  char *cmd[] = {(char *)"as", (char *)"-c", input, (char *)"-o", output, dwarf, nullptr};
  execute_subprocess(cmd);
}

// The last match in glob's byte order, so with several GCC versions the name
// that sorts last wins ("9" over "11").
static char *find_matching_file(const char *pattern) {
  glob_t buf = {};
  char *match = nullptr;
  if (glob(pattern, 0, nullptr, &buf) == 0 && buf.gl_pathc > 0)
    match = строка_дублировать(buf.gl_pathv[buf.gl_pathc - 1]);
  globfree(&buf);
  return match;
}

static char *locate_library_path(void) {
  if (file_exists((char *)"/usr/lib/x86_64-linux-gnu/crti.o"))
    return (char *)"/usr/lib/x86_64-linux-gnu";
  if (file_exists((char *)"/usr/lib64/crti.o")) return (char *)"/usr/lib64";
  error("library path is not found");
}

static char *locate_gcc_library_path(void) {
  static const char *patterns[] = {
      "/usr/lib/gcc/x86_64-linux-gnu/*/crtbegin.o",
      "/usr/lib/gcc/x86_64-pc-linux-gnu/*/crtbegin.o",
      "/usr/lib/gcc/x86_64-redhat-linux/*/crtbegin.o",
  };
  for (const char *pattern : patterns) {
    char *path = find_matching_file(pattern);
    if (path) {
      char *dir = строка_дублировать(dirname(path));
      free(path);
      return dir;
    }
  }
  error("gcc library path is not found");
}

static void add(StringArray *arr, const char *word) {
  массив_строк_добавить(arr, (char *)word);
}

// Records a string made for the command line so that it is freed after.
static char *own(StringArray *owned, char *s) {
  массив_строк_добавить(owned, s);
  return s;
}

void invoke_linker(StringArray *inputs, char *output) {
  StringArray cmd = {};
  StringArray owned = {};
  add(&cmd, "ld");
  add(&cmd, "-o");
  add(&cmd, output);
  add(&cmd, "-m");
  add(&cmd, "elf_x86_64");
  // The unwinder finds a dynamic program's call-frame tables through the
  // header segment; a static one registers them from crtbegin.o.
  if (!option_static_link) add(&cmd, "--eh-frame-hdr");

  char *libpath = locate_library_path();
  char *gcc_libpath = own(&owned, locate_gcc_library_path());

  if (!option_shared_lib) add(&cmd, own(&owned, формат("%s/crt1.o", libpath)));
  add(&cmd, own(&owned, формат("%s/crti.o", libpath)));
  if (option_shared_lib)
    add(&cmd, own(&owned, формат("%s/crtbeginS.o", gcc_libpath)));
  else
    add(&cmd, own(&owned, формат("%s/crtbegin.o", gcc_libpath)));
  add(&cmd, own(&owned, формат("-L%s", gcc_libpath)));

  static const char *search_dirs[] = {
      "-L/usr/lib/x86_64-linux-gnu",
      "-L/usr/lib64",
      "-L/lib64",
      "-L/usr/lib/x86_64-linux-gnu",
      "-L/usr/lib/x86_64-pc-linux-gnu",
      "-L/usr/lib/x86_64-redhat-linux",
      "-L/usr/lib",
      "-L/lib",
  };
  for (const char *dir : search_dirs)
    add(&cmd, dir);

  if (!option_static_link) {
    add(&cmd, "-dynamic-linker");
    add(&cmd, "/lib64/ld-linux-x86-64.so.2");
  }
  for (int i = 0; i < linker_extra_args.count; i++)
    add(&cmd, linker_extra_args.items[i]);
  for (int i = 0; i < inputs->count; i++)
    add(&cmd, inputs->items[i]);

  if (option_static_link) {
    for (const char *word : {"--start-group", "-lgcc", "-lgcc_eh", "-lc", "--end-group"})
      add(&cmd, word);
  } else {
    for (const char *word : {"-lc", "-lgcc", "--as-needed", "-lgcc_s", "--no-as-needed"})
      add(&cmd, word);
  }

  if (option_shared_lib)
    add(&cmd, own(&owned, формат("%s/crtendS.o", gcc_libpath)));
  else
    add(&cmd, own(&owned, формат("%s/crtend.o", gcc_libpath)));
  add(&cmd, own(&owned, формат("%s/crtn.o", libpath)));
  add(&cmd, nullptr);

  execute_subprocess(cmd.items);
  free(cmd.items);
  массив_строк_освободить(&owned);
}

char *create_temporary_file(void) {
  char *path = строка_дублировать("/tmp/vexa-XXXXXX");
  int fd = mkstemp(path);
  if (fd == -1) error("mkstemp failed: %s", strerror(errno));
  close(fd);
  массив_строк_добавить(&temporary_files, path);
  return path;
}

void cleanup_temporary_files(void) {
  for (int i = 0; i < temporary_files.count; i++)
    unlink(temporary_files.items[i]);
}
