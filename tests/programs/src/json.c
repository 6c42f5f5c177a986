/* A small JSON reader: tokenizes and parses a document into a tree of
   tagged nodes, then prints it back in a canonical form and walks it. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Parses each document by recursive descent: parse_value picks a form from the next character and
   hands arrays and objects to parse_container, which calls it back for the children. The functions
   share one Reader, whose cursor moves forward and whose error field holds the first failure. A
   failed parse can still return a partial tree, so main tests the error before it prints, walks or
   queries the result. The nodes own their strings, keys and children, and free_json releases them
   together. */
enum kind { J_NULL, J_BOOL, J_NUM, J_STR, J_ARR, J_OBJ };

typedef struct Json Json;
struct Json {
  enum kind kind;
  /* Which member is valid follows from kind; arrays and objects both use list. */
  union {
    int boolean;
    double number;
    char *string;
    struct {
      Json **items;
      /* Runs parallel to items; for an array each slot holds a null pointer. */
      char **keys;
      int count, cap;
    } list;
  };
};

typedef struct {
  const char *p;
  int line;
  /* An empty string means no failure so far, so it must start out empty. */
  char error[128];
} Reader;

static Json *new_node(enum kind k) {
  /* Zeroed memory makes a new list valid at once: null arrays with count and cap 0, which push can
     grow through realloc. */
  Json *j = calloc(1, sizeof *j);
  j->kind = k;
  return j;
}

/* The list takes over key and item, which free_json later frees. Capacity goes 0, 2, 4, 8 and both
   arrays grow together. */
static void push(Json *list, char *key, Json *item) {
  if (list->list.count == list->list.cap) {
    list->list.cap = list->list.cap ? list->list.cap * 2 : 2;
    list->list.items = realloc(list->list.items, list->list.cap * sizeof(Json *));
    list->list.keys = realloc(list->list.keys, list->list.cap * sizeof(char *));
  }
  list->list.keys[list->list.count] = key;
  list->list.items[list->list.count++] = item;
}

static void skip_space(Reader *r) {
  /* The cast keeps bytes above 127 from reaching isspace as negative values. The terminating zero
     is not a space, so the loop stops there. */
  while (isspace((unsigned char)*r->p)) {
    if (*r->p == '\n')
      r->line++;
    r->p++;
  }
}

static int fail(Reader *r, const char *msg) {
  /* Only the first message is kept, because errors met while the recursion unwinds are mere
     consequences of it. */
  if (!r->error[0])
    snprintf(r->error, sizeof r->error, "line %d: %s near '%.5s'", r->line, msg, r->p);
  return 0;
}

static char *read_string(Reader *r) {
  r->p++; /* opening quote */
  size_t cap = 16, len = 0;
  char *s = malloc(cap);
  while (*r->p && *r->p != '"') {
    char c = *r->p++;
    if (c == '\\') {
      c = *r->p++;
      switch (c) {
      case 'n': c = '\n'; break;
      case 't': c = '\t'; break;
      case 'u': {
        unsigned v = 0;
        for (int i = 0; i < 4; i++) {
          char h = *r->p++;
          /* Each hex digit shifts the value by four bits: 043f runs through 0, 4, 0x43 and 0x43f. */
          v = v * 16 + (isdigit((unsigned char)h) ? h - '0' : (tolower((unsigned char)h) - 'a' + 10));
        }
        /* Encode the code point as UTF-8 (BMP only). */
        char tmp[3];
        int n = 0;
        if (v < 0x80)
          tmp[n++] = v;
        else if (v < 0x800) {
          /* Two bytes carry 5 and 6 bits: 0x43f becomes 0xD0 0xBF. */
          tmp[n++] = 0xC0 | (v >> 6);
          tmp[n++] = 0x80 | (v & 0x3F);
        } else {
          tmp[n++] = 0xE0 | (v >> 12);
          tmp[n++] = 0x80 | ((v >> 6) & 0x3F);
          tmp[n++] = 0x80 | (v & 0x3F);
        }
        for (int i = 0; i < n; i++) {
          /* Growing while two bytes are still spare leaves room for the terminator written after
             the loop. */
          if (len + 2 >= cap)
            s = realloc(s, cap *= 2);
          s[len++] = tmp[i];
        }
        /* Continues the outer while loop, since the bytes are already stored and c must not be
           appended too. */
        continue;
      }
      /* An escaped quote or backslash comes here and is stored as itself. */
      default: break;
      }
    }
    if (len + 2 >= cap)
      s = realloc(s, cap *= 2);
    s[len++] = c;
  }
  /* The loop stops at a quote or at the end of the text; only the quote completes the string. On
     success the caller owns the buffer. */
  if (*r->p != '"') {
    fail(r, "unterminated string");
    free(s);
    return 0;
  }
  r->p++;
  s[len] = 0;
  return s;
}

static Json *parse_value(Reader *r);

static Json *parse_container(Reader *r, char close, enum kind k) {
  Json *j = new_node(k);
  r->p++;
  skip_space(r);
  /* An empty container is accepted only here. After a comma the loop demands another element, so
     "[1,]" is an error. */
  if (*r->p == close) {
    r->p++;
    return j;
  }
  for (;;) {
    char *key = 0;
    skip_space(r);
    if (k == J_OBJ) {
      /* The comma expression records the error yet returns j, so the children pushed so far stay
         reachable for freeing. */
      if (*r->p != '"')
        return fail(r, "expected key"), j;
      key = read_string(r);
      skip_space(r);
      if (*r->p++ != ':')
        return fail(r, "expected ':'"), j;
    }
    Json *v = parse_value(r);
    /* The error is already recorded, but j is not null, so the parent carries on. In "[1, 2,, 3]"
       the parent object takes the second comma as its own and then fails on the missing key; the
       first message survives. */
    if (!v)
      return j;
    push(j, key, v);
    skip_space(r);
    if (*r->p == ',') {
      r->p++;
      continue;
    }
    if (*r->p == close) {
      r->p++;
      return j;
    }
    fail(r, "expected ',' or close");
    return j;
  }
}

static Json *parse_value(Reader *r) {
  skip_space(r);
  char c = *r->p;
  if (c == '{')
    return parse_container(r, '}', J_OBJ);
  if (c == '[')
    return parse_container(r, ']', J_ARR);
  if (c == '"') {
    Json *j = new_node(J_STR);
    j->string = read_string(r);
    return j->string ? j : 0;
  }
  if (c == '-' || isdigit((unsigned char)c)) {
    Json *j = new_node(J_NUM);
    char *end;
    j->number = strtod(r->p, &end);
    /* strtod reports where the number ended, and parsing resumes there. */
    r->p = end;
    return j;
  }
  static const struct { const char *word; enum kind kind; int value; } words[] = {
      {"true", J_BOOL, 1}, {"false", J_BOOL, 0}, {"null", J_NULL, 0}};
  for (unsigned i = 0; i < sizeof words / sizeof words[0]; i++) {
    size_t n = strlen(words[i].word);
    if (!strncmp(r->p, words[i].word, n)) {
      Json *j = new_node(words[i].kind);
      j->boolean = words[i].value;
      r->p += n;
      return j;
    }
  }
  fail(r, "unexpected character");
  return 0;
}

static void print_string(const char *s) {
  putchar('"');
  for (; *s; s++) {
    if (*s == '"' || *s == '\\')
      printf("\\%c", *s);
    else if (*s == '\n')
      printf("\\n");
    else if (*s == '\t')
      printf("\\t");
    else
      putchar(*s);
  }
  putchar('"');
}

static void print_json(const Json *j, int indent) {
  switch (j->kind) {
  case J_NULL: printf("null"); break;
  case J_BOOL: printf(j->boolean ? "true" : "false"); break;
  case J_NUM: printf("%.10g", j->number); break;
  case J_STR: print_string(j->string); break;
  case J_ARR:
  case J_OBJ: {
    char open = j->kind == J_ARR ? '[' : '{';
    printf("%c", open);
    for (int i = 0; i < j->list.count; i++) {
      /* An empty string padded to the given width prints the indentation. */
      printf("\n%*s", indent + 2, "");
      if (j->kind == J_OBJ) {
        print_string(j->list.keys[i]);
        printf(": ");
      }
      print_json(j->list.items[i], indent + 2);
      if (i + 1 < j->list.count)
        putchar(',');
    }
    if (j->list.count)
      printf("\n%*s", indent, "");
    /* In ASCII each closing bracket lies two codes after its opening one, for both [ and {. */
    printf("%c", open + 2);
    break;
  }
  }
}

struct stats { int nodes, depth, strings; double sum; };

/* The root has depth 0. The strings field adds up bytes of string values, not their number, and
   keys are left out. */
static void walk(const Json *j, int depth, struct stats *st) {
  st->nodes++;
  if (depth > st->depth)
    st->depth = depth;
  if (j->kind == J_NUM)
    st->sum += j->number;
  if (j->kind == J_STR)
    st->strings += strlen(j->string);
  if (j->kind == J_ARR || j->kind == J_OBJ)
    for (int i = 0; i < j->list.count; i++)
      walk(j->list.items[i], depth + 1, st);
}

/* Follows dot-separated steps, names in objects and indexes in arrays: "version.2" picks 3 out of
   [1, 2, 3]. A step into a scalar gives null, and an empty path returns j itself. With duplicate
   keys the last one wins, as the scan does not stop early. */
static const Json *lookup(const Json *j, const char *path) {
  char part[32];
  while (*path && j) {
    int n = 0;
    while (*path && *path != '.')
      part[n++] = *path++;
    part[n] = 0;
    if (*path == '.')
      path++;
    const Json *found = 0;
    if (j->kind == J_OBJ) {
      for (int i = 0; i < j->list.count; i++)
        if (!strcmp(j->list.keys[i], part))
          found = j->list.items[i];
    } else if (j->kind == J_ARR) {
      int idx = atoi(part);
      if (idx >= 0 && idx < j->list.count)
        found = j->list.items[idx];
    }
    j = found;
  }
  return j;
}

static void free_json(Json *j) {
  if (j->kind == J_STR)
    free(j->string);
  if (j->kind == J_ARR || j->kind == J_OBJ) {
    /* Children go before the arrays that point to them; for arrays the null keys make free do
       nothing. */
    for (int i = 0; i < j->list.count; i++) {
      free_json(j->list.items[i]);
      free(j->list.keys[i]);
    }
    free(j->list.items);
    free(j->list.keys);
  }
  free(j);
}

static const char *documents[] = {
    "{\"name\": \"vexa\", \"version\": [1, 2, 3], \"stable\": false,\n"
    " \"tags\": [\"c\", \"compiler\", \"\\u043f\\u0440\\u0438\\u0432\\u0435\\u0442\"],\n"
    " \"limits\": {\"depth\": 64, \"ratio\": 0.125, \"exp\": -1.5e3, \"none\": null},\n"
    " \"nested\": [[1, [2, [3, [4]]]], {\"a\": {\"b\": {\"c\": \"deep\\tvalue\"}}}]}",
    "[1, 2, 3, 4.5, -6, 1e2, \"quote\\\"d\", true, [], {}]",
    "{\"broken\": [1, 2,, 3]}",
    "{\"unterminated\": \"abc",
};

int main(void) {
  for (unsigned d = 0; d < sizeof documents / sizeof documents[0]; d++) {
    Reader r = {documents[d], 1, ""};
    Json *j = parse_value(&r);
    printf("== document %u\n", d);
    /* Both tests matter: a broken container comes back as a tree with an error set, and a broken
       scalar as null. */
    if (r.error[0] || !j) {
      printf("error: %s\n", r.error);
      if (j)
        free_json(j);
      continue;
    }
    print_json(j, 0);
    putchar('\n');
    struct stats st = {0};
    walk(j, 0, &st);
    printf("nodes=%d depth=%d string_bytes=%d sum=%.6f\n", st.nodes, st.depth, st.strings, st.sum);
    /* Each path is tried on every document that parses, so misses are expected; "3" finds 4.5 in
       the top-level array and nothing in the object. */
    const char *paths[] = {"version.2", "limits.ratio", "nested.1.a.b.c", "tags.2", "missing.x", "3"};
    for (unsigned i = 0; i < sizeof paths / sizeof paths[0]; i++) {
      const Json *v = lookup(j, paths[i]);
      printf("  %s -> ", paths[i]);
      if (v)
        print_json(v, 2);
      else
        printf("(none)");
      putchar('\n');
    }
    free_json(j);
  }
  return 0;
}
