// link.cpp: the assembler and linker command lines, the lookup of the host's
// C start files and GCC support directory, and the temporary files that hold
// intermediate results until the driver exits.
#include "target.h"
#include "vexa.h"

#include <glob.h>
#include <initializer_list>
#include <libgen.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

StringArray temporary_files;

StringArray assembler_extra_args;

// "as -c IN -o OUT", with the -Wa, and -Xassembler words before IN. Under -g
// the assembler's line table has the version of the rest of the debugging
// information (a DWARF 5 one names the unit's directory as file 0).
void run_assembler(char *input, char *output) {
  StringArray cmd = {};
  массив_строк_добавить(&cmd, (char *)target.assembler);
  массив_строк_добавить(&cmd, (char *)"-c");
  for (int i = 0; i < assembler_extra_args.count; i++)
    массив_строк_добавить(&cmd, assembler_extra_args.items[i]);
  for (char *word : {input, (char *)"-o", output})
    массив_строк_добавить(&cmd, word);
  char *dwarf = opt_debug_level ? формат("--gdwarf-%d", opt_dwarf_version) : nullptr;
  if (dwarf) массив_строк_добавить(&cmd, dwarf);
  массив_строк_добавить(&cmd, nullptr);
  execute_subprocess(cmd.items);
  free(dwarf);
  free(cmd.items);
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
  for (const char *const *dir = target.crt_dirs; *dir; dir++) {
    char *crti = формат("%s/crti.o", *dir);
    bool found = file_exists(crti);
    free(crti);
    if (found) return (char *)*dir;
  }
  error("library path is not found");
}

static char *locate_gcc_library_path(void) {
  for (const char *const *pattern = target.gcc_crt_patterns; *pattern; pattern++) {
    char *path = find_matching_file(*pattern);
    if (path) {
      char *dir = строка_дублировать(dirname(path));
      free(path);
      return dir;
    }
  }
  error("gcc library path is not found");
}

char *find_c_library_dir(void) {
  return locate_library_path();
}

char *find_gcc_library_dir(void) {
  return locate_gcc_library_path();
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
  add(&cmd, target.linker);
  add(&cmd, "-o");
  add(&cmd, output);
  add(&cmd, "-m");
  add(&cmd, target.linker_emulation);
  // The unwinder finds the call-frame tables through their header segment,
  // in a static program too (its crtbegin.o registers none).
  add(&cmd, "--eh-frame-hdr");

  char *libpath = locate_library_path();
  char *gcc_libpath = own(&owned, locate_gcc_library_path());

  // A position-independent executable starts from Scrt1.o and the S
  // variants of crtbegin and crtend, as gcc links it.
  bool pie = option_pie && !option_shared_lib && !option_static_link;
  bool pic_start = option_shared_lib || pie;
  if (pie) add(&cmd, "-pie");
  if (option_rdynamic && !option_shared_lib) add(&cmd, "-export-dynamic");
  if (!option_shared_lib)
    add(&cmd, own(&owned, формат("%s/%s", libpath, pie ? "Scrt1.o" : "crt1.o")));
  add(&cmd, own(&owned, формат("%s/crti.o", libpath)));
  if (pic_start)
    add(&cmd, own(&owned, формат("%s/crtbeginS.o", gcc_libpath)));
  else
    add(&cmd, own(&owned, формат("%s/crtbegin.o", gcc_libpath)));
  for (int i = 0; i < library_dirs.count; i++)
    add(&cmd, own(&owned, формат("-L%s", library_dirs.items[i])));
  add(&cmd, own(&owned, формат("-L%s", gcc_libpath)));

  for (const char *const *dir = target.linker_search_dirs; *dir; dir++)
    add(&cmd, own(&owned, формат("-L%s", *dir)));

  if (!option_static_link) {
    add(&cmd, "-dynamic-linker");
    add(&cmd, target.dynamic_linker);
  }
  for (int i = 0; i < linker_extra_args.count; i++)
    add(&cmd, linker_extra_args.items[i]);
  for (int i = 0; i < inputs->count; i++)
    add(&cmd, inputs->items[i]);

  // A compare-and-swap of an odd-sized _Atomic object calls libatomic, as
  // gcc's code does; the library is linked where GCC installed one.
  char *libatomic =
      own(&owned, формат("%s/libatomic.%s", gcc_libpath, option_static_link ? "a" : "so"));
  bool atomic = access(libatomic, F_OK) == 0;
  if (option_static_link) {
    if (atomic) add(&cmd, "-latomic");
    for (const char *word : {"--start-group", "-lgcc", "-lgcc_eh", "-lc", "--end-group"})
      add(&cmd, word);
  } else {
    if (atomic)
      for (const char *word : {"--as-needed", "-latomic", "--no-as-needed"})
        add(&cmd, word);
    for (const char *word : {"-lc", "-lgcc", "--as-needed", "-lgcc_s", "--no-as-needed"})
      add(&cmd, word);
  }

  if (pic_start)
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

// ---------------------------------------------------------------------------
// The outputs of a step that fails, and the signals that end the driver

// The files that the running step writes: if the step fails, or the driver
// is stopped, they are removed, so that an output left from an earlier run
// never passes for this run's result (as gcc does). A step that succeeds
// keeps them; outputs of earlier steps stay.
static StringArray failure_outputs;

pid_t running_child;

void remove_output_on_failure(char *path) {
  struct stat st;
  // Only a regular file: "-o /dev/null" must not remove the device.
  if (!path || strcmp(path, "-") == 0) return;
  if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return;
  массив_строк_добавить(&failure_outputs, path);
}

void keep_outputs(void) {
  failure_outputs.count = 0;
}

// Called on every exit: after a success nothing is registered any more.
void cleanup_temporary_files(void) {
  for (int i = 0; i < temporary_files.count; i++)
    unlink(temporary_files.items[i]);
  for (int i = 0; i < failure_outputs.count; i++)
    unlink(failure_outputs.items[i]);
}

static pid_t driver_pid;

// Stops the running child and waits for it, so that it writes no file after
// the cleanup; then removes the files and dies by the same signal, so that
// the caller (make, a shell) sees how the driver ended. Uses only calls that
// are safe in a signal handler.
static void on_terminating_signal(int sig) {
  // Between fork and exec a child runs this handler too; it owns nothing.
  if (getpid() == driver_pid) {
    if (running_child > 0) {
      kill(running_child, sig);
      while (waitpid(running_child, nullptr, 0) == -1 && errno == EINTR) {
      }
    }
    cleanup_temporary_files();
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void install_driver_signal_handlers(void) {
  driver_pid = getpid();
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction sa = {};
    sa.sa_handler = on_terminating_signal;
    sigemptyset(&sa.sa_mask);
    // Ignored signals stay ignored (nohup, a background job's SIGINT).
    struct sigaction old;
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
}

// The driver's answer to a child killed by a signal: the user sees which
// program died and how; a failure is never silent. A SIGINT is the user's
// interrupt, not a crash: the driver ends by it as well (and by SIGTERM
// and SIGHUP, which stopped the child from outside).
void report_child_signal(char **argv, int status) {
  int sig = WTERMSIG(status);
  if (sig == SIGINT || sig == SIGTERM || sig == SIGHUP) on_terminating_signal(sig);
  // The reader of -E output went away (vexa -E a.c | head): no crash.
  if (sig == SIGPIPE) return;
  bool compiler_proper = false;
  for (int i = 1; argv[i]; i++)
    if (strcmp(argv[i], "-cc1") == 0) compiler_proper = true;
  if (compiler_proper)
    fprintf(stderr, "vexa: internal compiler error: %s signal terminated program %s -cc1\n",
            strsignal(sig), argv[0]);
  else
    fprintf(stderr, "vexa: fatal error: %s signal terminated program %s\n", strsignal(sig),
            argv[0]);
}

// Writing an input over itself destroys the source: refused before any step
// runs, as gcc does. Files are compared by identity (device and inode), so
// "./a.c" and a link to a.c are a.c too.
void refuse_output_over_input(char *output) {
  struct stat out;
  if (!output || strcmp(output, "-") == 0 || stat(output, &out) != 0) return;
  for (int i = 0; i < input_files.count; i++) {
    char *input = input_files.items[i];
    struct stat in;
    if (strncmp(input, "-l", 2) == 0 || strncmp(input, "-Wl,", 4) == 0) continue;
    if (stat(input, &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
      error("input file '%s' is the same as output file", input);
  }
}
