/* A tiny command interpreter over an in-memory table: static tables of
   records with string and function-pointer relocations, a variadic logger,
   tagged unions, qsort/bsearch and formatted reports. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Feeds each script line to execute, which splits it into words, finds the command in a constant
   table and calls its handler through a function pointer. The handlers share the items array and
   item_count, and return nonzero when a command fails. logf_ counts its messages in log_lines as
   it prints them. main adds up the failures and makes the exit status depend on getting the
   expected number. */
typedef enum { F_INT, F_REAL, F_TEXT } FieldKind;

typedef struct {
  /* Tells which union member is live; format_value trusts it, so tag and member must be set
     together. */
  FieldKind kind;
  union {
    long i;
    double r;
    char text[24];
  };
} Value;

typedef struct {
  char sku[12];
  Value qty, price, label;
} Item;

typedef struct {
  const char *name;
  int min_args;
  int (*run)(int argc, char **argv);
  const char *help;
} Command;

/* Only the first item_count entries are in use. cmd_add appends and cmd_lookup reorders, so an
   index is not a lasting handle. */
static Item items[64];
static int item_count;
static int log_lines;

static void logf_(const char *level, const char *fmt, ...) {
  char line[160];
  va_list ap;
  va_start(ap, fmt);
  /* vsnprintf returns the length the full text needs, so the printed n can exceed what was kept in
     line. */
  int n = vsnprintf(line, sizeof line, fmt, ap);
  va_end(ap);
  log_lines++;
  printf("%-5s| %s (%d)\n", level, line, n);
}

static Item *find(const char *sku) {
  for (int i = 0; i < item_count; i++)
    if (!strcmp(items[i].sku, sku))
      return &items[i];
  return 0;
}

static void format_value(const Value *v, char *out, size_t size) {
  switch (v->kind) {
  case F_INT: snprintf(out, size, "%ld", v->i); break;
  case F_REAL: snprintf(out, size, "%.2f", v->r); break;
  case F_TEXT: snprintf(out, size, "'%s'", v->text); break;
  }
}

static int cmd_add(int argc, char **argv) {
  if (find(argv[1])) {
    logf_("warn", "duplicate %s", argv[1]);
    return 1;
  }
  Item *it = &items[item_count++];
  /* Clearing the record first leaves the last byte of sku zero, so the strncpy of at most 11
     characters always ends up terminated. */
  memset(it, 0, sizeof *it);
  strncpy(it->sku, argv[1], sizeof it->sku - 1);
  it->qty = (Value){.kind = F_INT, .i = strtol(argv[2], 0, 10)};
  it->price = (Value){.kind = F_REAL, .r = strtod(argv[3], 0)};
  it->label.kind = F_TEXT;
  snprintf(it->label.text, sizeof it->label.text, "%s", argc > 4 ? argv[4] : "-");
  logf_("info", "added %s x%ld @%.2f", it->sku, it->qty.i, it->price.r);
  return 0;
}

static int cmd_sell(int argc, char **argv) {
  (void)argc;
  Item *it = find(argv[1]);
  long n = atol(argv[2]);
  /* The null test must come first because the quantity is read through it. Selling the whole stock
     is allowed: 250 of 250 leaves 0. */
  if (!it || it->qty.i < n) {
    logf_("error", "cannot sell %ld of %s", n, argv[1]);
    return 1;
  }
  it->qty.i -= n;
  logf_("info", "sold %ld %s, %ld left, revenue %.2f", n, it->sku, it->qty.i, n * it->price.r);
  return 0;
}

static int by_value(const void *a, const void *b) {
  const Item *x = a, *y = b;
  double vx = x->qty.i * x->price.r, vy = y->qty.i * y->price.r;
  /* Sorts larger values first without subtracting doubles into an int: 360 against 24.5 gives 0 -
     1 = -1. */
  return (vx < vy) - (vx > vy);
}

static int by_sku(const void *a, const void *b) { return strcmp(((const Item *)a)->sku, ((const Item *)b)->sku); }

static int cmd_report(int argc, char **argv) {
  (void)argc;
  (void)argv;
  Item sorted[64];
  /* Sorting a copy leaves the order of items untouched by a report. */
  memcpy(sorted, items, item_count * sizeof *items);
  qsort(sorted, item_count, sizeof *sorted, by_value);
  double total = 0;
  for (int i = 0; i < item_count; i++) {
    char q[32], p[32], l[32];
    format_value(&sorted[i].qty, q, sizeof q);
    format_value(&sorted[i].price, p, sizeof p);
    format_value(&sorted[i].label, l, sizeof l);
    double value = sorted[i].qty.i * sorted[i].price.r;
    total += value;
    printf("  %-8s %6s %8s %-14s %10.2f\n", sorted[i].sku, q, p, l, value);
  }
  printf("  total %.2f over %d items\n", total, item_count);
  return 0;
}

static int cmd_lookup(int argc, char **argv) {
  (void)argc;
  /* bsearch needs the table ordered by the same comparison, so items is sorted in place. The index
     logged below is therefore the sorted position, such as 2 for C300 after A100 and B200. */
  qsort(items, item_count, sizeof *items, by_sku);
  /* by_sku casts both arguments to Item, so the key must be a whole Item, though only its sku is
     compared. */
  Item key;
  memset(&key, 0, sizeof key);
  strncpy(key.sku, argv[1], sizeof key.sku - 1);
  Item *found = bsearch(&key, items, item_count, sizeof *items, by_sku);
  if (found)
    logf_("info", "%s is at index %ld", argv[1], (long)(found - items));
  else
    logf_("info", "%s not stocked", argv[1]);
  return !found;
}

/* Declared ahead because the table names cmd_help while cmd_help itself walks the table. */
static int cmd_help(int argc, char **argv);

static const Command commands[] = {
    {"add", 3, cmd_add, "add SKU QTY PRICE [LABEL]"},
    {"sell", 2, cmd_sell, "sell SKU QTY"},
    {"report", 0, cmd_report, "report"},
    {"lookup", 1, cmd_lookup, "lookup SKU"},
    {"help", 0, cmd_help, "help"},
};
static const int command_count = sizeof commands / sizeof commands[0];

static int cmd_help(int argc, char **argv) {
  (void)argc;
  (void)argv;
  for (const Command *c = commands; c < commands + command_count; c++)
    printf("  %-7s %s\n", c->name, c->help);
  return 0;
}

static int execute(char *line) {
  char *argv[8];
  int argc = 0;
  /* strtok writes terminators into line, and argv points into it, so line must be writable and
     outlive the handler call. Words after the eighth are ignored. */
  for (char *tok = strtok(line, " "); tok && argc < 8; tok = strtok(0, " "))
    argv[argc++] = tok;
  if (!argc)
    return 0;
  for (int i = 0; i < command_count; i++)
    if (!strcmp(commands[i].name, argv[0])) {
      /* argc counts the command name as well, hence the minus one. */
      if (argc - 1 < commands[i].min_args) {
        logf_("error", "usage: %s", commands[i].help);
        return 1;
      }
      return commands[i].run(argc, argv);
    }
  logf_("error", "unknown command '%s'", argv[0]);
  return 1;
}

static const char *script[] = {
    "help",
    "add A100 12 3.50 widget",
    "add B200 3 120.00 gadget",
    "add C300 250 0.15",
    "add A100 1 1.00",
    "add D400 7 19.99 gizmo",
    "sell A100 5",
    "sell B200 9",
    "sell C300 250",
    "frobnicate now",
    "sell",
    "report",
    "lookup C300",
    "lookup Z999",
    "add E500 1000 0.01 bulk",
    "report",
};

int main(void) {
  int errors = 0;
  for (unsigned i = 0; i < sizeof script / sizeof script[0]; i++) {
    char line[128];
    /* execute cuts up its argument, and string literals must not be modified, so each line is
       copied first. */
    strcpy(line, script[i]);
    printf("> %s\n", script[i]);
    errors += execute(line) != 0;
  }
  printf("%d commands failed, %d log lines\n", errors, log_lines);
  /* The five expected failures are the duplicate A100, the oversold B200, the unknown command,
     sell without arguments and the lookup of Z999. */
  return errors == 5 ? 0 : 1;
}
