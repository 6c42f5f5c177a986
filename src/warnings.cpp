// Warnings: which are on (the command line, then #pragma GCC diagnostic at
// each place of the source) and the one printer they all go through.
#include "vexa.h"
#include "preprocess/preprocess.h"

enum WarnGroup { WG_DEFAULT, WG_ALL, WG_EXTRA, WG_ALL_OR_EXTRA, WG_ALL_EXTRA, WG_PEDANTIC };
enum WarnLevel : unsigned char { WL_OFF, WL_ON, WL_ERROR };

struct WarningRow {
  const char *name;
  WarnGroup group;
};

static constexpr WarningRow warning_rows[W_COUNT] = {
    {nullptr, WG_DEFAULT},
#define WARNING(id, name, group) {name, group},
#include "warnings.def"
#undef WARNING
};

struct WarnState {
  WarnLevel level[W_COUNT];
};

// What the command line said of each flag: -1 nothing, else 0 or 1. A flag
// named on its own wins over a group (-Wall, -Wextra) in either order, as in
// gcc.
static signed char named_on[W_COUNT];
static signed char named_error[W_COUNT];
static bool named_set;
static bool opt_wall, opt_wextra, opt_werror, opt_no_warnings, opt_pedantic, opt_pedantic_errors;
// -Wunused (1) or -Wno-unused (0), or neither (-1).
static signed char opt_unused = -1;

int fallthrough_comment_level = 3;

// The state the command line gives; `live` is the one at the preprocessor's
// current place, which #pragma GCC diagnostic changes as it goes.
static WarnState base, live;
static bool base_ready;

// The pragmas in stream order: after the token numbered `seq`, `state`
// holds.
struct DiagMark {
  int seq;
  WarnState state;
};
static DiagMark *marks;
static int mark_count, mark_capacity;
static bool numbered;

static WarnState *pushed;
static int pushed_count, pushed_capacity;

static int warnings_as_errors;

static void init_named(void) {
  if (named_set) return;
  memset(named_on, -1, sizeof named_on);
  memset(named_error, -1, sizeof named_error);
  named_set = true;
}

// A row whose name ends in "=" ("format=") also answers to the name
// without it, as -Wformat and #pragma GCC diagnostic "-Wformat" spell it.
static Warning find_warning(const char *name) {
  // gcc names the flag with its level: -Wimplicit-fallthrough=3.
  if (strncmp(name, "implicit-fallthrough", 20) == 0 && (!name[20] || name[20] == '='))
    return W_IMPLICIT_FALLTHROUGH;
  size_t n = strlen(name);
  for (int i = 1; i < W_COUNT; i++) {
    const char *row = warning_rows[i].name;
    if (strcmp(row, name) == 0) return (Warning)i;
    if (strncmp(row, name, n) == 0 && row[n] == '=' && row[n + 1] == '\0') return (Warning)i;
  }
  return W_NONE;
}

// Umbrella names that stand for several flags, as gcc's.
static bool set_umbrella(const char *name, signed char on) {
  static constexpr const char *unused[] = {"unused-variable", "unused-label", "unused-function",
                                           "unused-value", "unused-but-set-variable"};
  static constexpr const char *format[] = {"format", "format-extra-args", "format-zero-length",
                                           "format-contains-nul"};
  // -Wformat=0 is -Wno-format; -Wformat=1 and =2 turn the checks on.
  if (strncmp(name, "format=", 7) == 0) {
    if (on) on = strcmp(name + 7, "0") != 0;
    name = "format";
  }
  if (strcmp(name, "format") == 0) {
    for (const char *n : format)
      named_on[find_warning(n)] = on;
    return true;
  }
  if (strcmp(name, "unused") != 0) return false;
  opt_unused = on;
  for (const char *n : unused)
    named_on[find_warning(n)] = on;
  return true;
}

bool warning_option(const char *word) {
  init_named();
  base_ready = false;
  if (strcmp(word, "-w") == 0) return opt_no_warnings = true;
  if (strcmp(word, "-pedantic") == 0 || strcmp(word, "-Wpedantic") == 0) return opt_pedantic = true;
  if (strcmp(word, "-pedantic-errors") == 0) return opt_pedantic = opt_pedantic_errors = true;
  if (strncmp(word, "-W", 2) != 0) return false;
  const char *name = word + 2;
  if (strcmp(name, "all") == 0) return opt_wall = true;
  if (strcmp(name, "extra") == 0 || strcmp(name, "") == 0) return opt_wextra = true;
  if (strcmp(name, "error") == 0) return opt_werror = true;
  if (strcmp(name, "no-error") == 0) {
    opt_werror = false;
    return true;
  }
  if (strncmp(name, "error=", 6) == 0) {
    Warning w = find_warning(name + 6);
    if (w) named_on[w] = named_error[w] = 1;
    return true;
  }
  if (strncmp(name, "no-error=", 9) == 0) {
    Warning w = find_warning(name + 9);
    if (w) named_error[w] = 0;
    return true;
  }
  signed char on = 1;
  if (strncmp(name, "no-", 3) == 0) {
    name += 3;
    on = 0;
  }
  if (set_umbrella(name, on)) return true;
  // -Wimplicit-fallthrough=N: 0 turns it off, 1 to 4 say which comments
  // silence it, 5 takes none.
  if (on && strncmp(name, "implicit-fallthrough=", 21) == 0) {
    int level = atoi(name + 21);
    if (level < 0 || level > 5) level = 3;
    named_on[W_IMPLICIT_FALLTHROUGH] = level != 0;
    fallthrough_comment_level = level ? level : 3;
    return true;
  }
  // gcc's spelling of some flags ends in "=" ("-Wformat=2"); unknown names
  // are accepted in silence.
  Warning w = find_warning(name);
  if (w) named_on[w] = on;
  return true;
}

static bool group_on(WarnGroup g) {
  switch (g) {
  case WG_DEFAULT:
    return true;
  case WG_ALL:
    return opt_wall;
  case WG_EXTRA:
    return opt_wextra;
  case WG_ALL_OR_EXTRA:
    return opt_wall || opt_wextra;
  case WG_ALL_EXTRA:
    return opt_wextra && (opt_unused >= 0 ? opt_unused == 1 : opt_wall);
  case WG_PEDANTIC:
    return opt_pedantic;
  }
  return false;
}

static WarnState *base_state(void) {
  if (base_ready) return &base;
  init_named();
  for (int i = 0; i < W_COUNT; i++) {
    bool on =
        i == W_NONE || (named_on[i] >= 0 ? named_on[i] == 1 : group_on(warning_rows[i].group));
    bool err = named_error[i] >= 0
                   ? named_error[i] == 1
                   : opt_werror || (opt_pedantic_errors && warning_rows[i].group == WG_PEDANTIC);
    base.level[i] = opt_no_warnings || !on ? WL_OFF : err ? WL_ERROR : WL_ON;
  }
  live = base;
  base_ready = true;
  return &base;
}

// The state at tok: the command line's, changed by the pragmas before it.
static WarnLevel level_at(Token *tok, Warning flag) {
  WarnState *st = base_state();
  if (!numbered) return live.level[flag];
  int seq = tok ? tok->diag_seq : 0;
  // The last mark at or before seq: marks are in stream order.
  int lo = 0, hi = mark_count;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (marks[mid].seq <= seq)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo > 0) st = &marks[lo - 1].state;
  return st->level[flag];
}

bool warning_enabled(Token *tok, Warning flag) {
  return level_at(tok, flag) != WL_OFF;
}

static const char *file_name_of(Token *tok) {
  return option_preprocessed_input && token_place(tok)->file_name ? token_place(tok)->file_name
                                                                  : tok->file->name;
}

static void print_at(Token *tok, const char *fmt, ...) VEXA_PRINTF(2, 3);
static void print_at(Token *tok, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в((char *)file_name_of(tok), tok->file->contents, tok->line_number, tok->start, fmt,
                  ap);
  va_end(ap);
}

bool warn_tok(Token *tok, Warning flag, const char *fmt, ...) {
  WarnLevel level = level_at(tok, flag);
  if (level == WL_OFF) return false;
  // As gcc: the headers of the system are not the user's to mend, but
  // their #warning is meant to be seen.
  if (flag != W_CPP && tok->file && is_system_header(tok->file->name)) return false;
  va_list ap;
  va_start(ap, fmt);
  char *msg = формат_из(fmt, ap);
  va_end(ap);
  const char *name = warning_rows[flag].name;
  if (level == WL_ERROR) {
    warnings_as_errors++;
    if (name)
      print_at(tok, "ошибка: %s [-Werror=%s]", msg, name);
    else
      print_at(tok, "ошибка: %s", msg);
  } else if (name) {
    print_at(tok, "предупреждение: %s [-W%s]", msg, name);
  } else {
    print_at(tok, "предупреждение: %s", msg);
  }
  free(msg);
  return true;
}

void note_tok(Token *tok, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  формат_ошибки_в((char *)file_name_of(tok), tok->file->contents, tok->line_number, tok->start, fmt,
                  ap);
  va_end(ap);
}

void fail_if_warnings_were_errors(void) {
  if (warnings_as_errors) exit(1);
}

// ---------------------------------------------------------------------------
// #pragma GCC diagnostic

static bool on_line(Token *tok) {
  return !tok->at_line_start && tok->kind != TOKEN_EOF;
}

// The flag of `"-Wname"`; W_NONE when the string names none vexa has.
static Warning pragma_flag(Token *tok) {
  if (!on_line(tok) || tok->kind != TOKEN_STR) return W_NONE;
  // The token's text is the literal with its quotes.
  if (tok->length < 4 || strncmp(tok->start, "\"-W", 3) != 0) return W_NONE;
  char name[128];
  int n = tok->length - 4;
  if (n <= 0 || n >= (int)sizeof name) return W_NONE;
  memcpy(name, tok->start + 3, (size_t)n);
  name[n] = '\0';
  return find_warning(name);
}

static void push_state(void) {
  if (pushed_count == pushed_capacity) {
    pushed_capacity = pushed_capacity ? pushed_capacity * 2 : 8;
    pushed = (WarnState *)перевыделить(pushed, (size_t)pushed_capacity, sizeof(WarnState));
  }
  pushed[pushed_count++] = live;
}

static const char diag_marker[] = "#pragma GCC diagnostic";

Token *pragma_diagnostic(Token *word, Token *rest) {
  base_state();
  Token *kind = word->next;
  if (!on_line(kind) || kind->kind != TOKEN_IDENT) return nullptr;
  if (equal(kind, "push")) {
    push_state();
  } else if (equal(kind, "pop")) {
    // A pop with nothing pushed goes back to the command line's state.
    live = pushed_count ? pushed[--pushed_count] : base;
  } else {
    WarnLevel level;
    if (equal(kind, "ignored"))
      level = WL_OFF;
    else if (equal(kind, "warning"))
      level = WL_ON;
    else if (equal(kind, "error"))
      level = WL_ERROR;
    else
      return nullptr;
    Warning w = pragma_flag(kind->next);
    if (!w) return nullptr;
    if (!opt_no_warnings) live.level[w] = level;
  }
  if (option_preprocess_only) return nullptr;
  Token *mark = duplicate_token(word);
  mark->kind = TOKEN_IDENT;
  mark->start = (char *)diag_marker;
  mark->length = (int)strlen(diag_marker);
  mark->hideset = 0;
  mark->origin = nullptr;
  // The state after the pragma travels with the marker.
  if (mark_count == mark_capacity) {
    mark_capacity = mark_capacity ? mark_capacity * 2 : 8;
    marks = (DiagMark *)перевыделить(marks, (size_t)mark_capacity, sizeof(DiagMark));
  }
  marks[mark_count].seq = -1;
  marks[mark_count].state = live;
  new_literal(mark)->value = mark_count++;
  mark->next = rest;
  return mark;
}

Token *apply_diagnostic_markers(Token *tok) {
  Token head = {};
  head.next = tok;
  int seq = 1;
  for (Token *prev = &head; prev->next;) {
    Token *t = prev->next;
    if (t->start == diag_marker) {
      marks[literal_of(t)->value].seq = seq;
      prev->next = t->next;
      continue;
    }
    t->diag_seq = seq++;
    prev = t;
  }
  // A marker that never reached the stream holds from where the one before
  // it does, which keeps the seqs in order for the search in level_at.
  for (int i = 0; i < mark_count; i++)
    if (marks[i].seq < 0) marks[i].seq = i ? marks[i - 1].seq : 0;
  numbered = true;
  return head.next;
}
