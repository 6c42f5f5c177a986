// Parses C files with tree-sitter and its C grammar: prints counts of node
// kinds from a cursor walk, a checksum of the S-expression, the names that
// a query captures, and the result of an edit followed by a re-parse.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tree_sitter/api.h>

// Takes every path on the command line through one sequence: load, parse, hash the printed tree,
// count node kinds, run the query, splice in a function and parse again. The parser and compiled
// query are created once and shared by all files, while buffers, trees and the query cursor last
// for one file. Node byte offsets index the source buffer, so the buffer and tree must outlive the
// captures printed from them.
const TSLanguage *tree_sitter_c(void);

// Returns a heap buffer that the caller frees, or NULL when the file cannot be opened. The final
// length is what fread delivered, not what ftell reported.
static char *slurp(const char *path, long *len) {
  FILE *f = fopen(path, "rb");
  if (!f) return NULL;
  fseek(f, 0, SEEK_END);
  *len = ftell(f);
  fseek(f, 0, SEEK_SET);
  char *buf = malloc(*len + 1);
  *len = (long)fread(buf, 1, *len, f);
  buf[*len] = 0;
  fclose(f);
  return buf;
}

// Preorder walk without recursion. Both counts and depth_max are only ever raised, so the caller
// passes them in zeroed.
static void walk(TSTree *tree, unsigned *counts, unsigned nkinds, unsigned *depth_max) {
  TSTreeCursor c = ts_tree_cursor_new(ts_tree_root_node(tree));
  unsigned depth = 0;
  for (;;) {
    TSNode n = ts_tree_cursor_current_node(&c);
    TSSymbol s = ts_node_symbol(n);
    // The symbol of tree-sitter's error nodes lies outside the language's range, so it must not
    // index the array.
    if (s < nkinds) counts[s]++;
    if (depth > *depth_max) *depth_max = depth;
    if (ts_tree_cursor_goto_first_child(&c)) { depth++; continue; }
    // After a leaf, climb until an ancestor has a next sibling; when there is no parent left, the
    // cursor is at the root and the walk is over.
    while (!ts_tree_cursor_goto_next_sibling(&c)) {
      if (!ts_tree_cursor_goto_parent(&c)) { ts_tree_cursor_delete(&c); return; }
      depth--;
    }
  }
}

int main(int argc, char **argv) {
  const TSLanguage *lang = tree_sitter_c();
  unsigned nkinds = ts_language_symbol_count(lang);
  TSParser *parser = ts_parser_new();
  ts_parser_set_language(parser, lang);
  // Functions returning pointers do not match, as a pointer declarator wraps theirs; structs match
  // only with a body.
  const char *pattern =
      "(function_definition declarator: (function_declarator declarator: (identifier) @fn))"
      "(struct_specifier name: (type_identifier) @struct body: (field_declaration_list))";
  uint32_t err_off;
  TSQueryError err;
  TSQuery *query = ts_query_new(lang, pattern, (uint32_t)strlen(pattern), &err_off, &err);
  if (!query) { printf("query error %d at %u\n", err, err_off); return 1; }
  for (int i = 1; i < argc; i++) {
    long len;
    char *src = slurp(argv[i], &len);
    if (!src) continue;
    TSTree *tree = ts_parser_parse_string(parser, NULL, src, (uint32_t)len);
    TSNode root = ts_tree_root_node(tree);
    char *sexp = ts_node_string(root);
    unsigned long h = 0;
    // Unsigned overflow wraps by definition; "ab" gives 97 * 131 + 98 = 12805.
    for (char *p = sexp; *p; p++) h = h * 131 + (unsigned char)*p;
    printf("%s: %u children, error %d, sexp %zu chars, hash %016lx\n", strrchr(argv[i], '/') + 1,
           ts_node_child_count(root), ts_node_has_error(root), strlen(sexp), h);
    free(sexp);
    unsigned *counts = calloc(nkinds, sizeof *counts), depth = 0;
    walk(tree, counts, nkinds, &depth);
    for (unsigned s = 0; s < nkinds; s++)
      if (counts[s] > 200) printf("  %s %u\n", ts_language_symbol_name(lang, (TSSymbol)s), counts[s]);
    printf("  max depth %u\n", depth);
    free(counts);
    TSQueryCursor *qc = ts_query_cursor_new();
    ts_query_cursor_exec(qc, query, root);
    TSQueryMatch m;
    unsigned found = 0;
    while (ts_query_cursor_next_match(qc, &m)) {
      for (unsigned k = 0; k < m.capture_count; k++) {
        TSNode n = m.captures[k].node;
        // The test sees the old count, so captures 1, 41, 81 and so on are printed.
        if (found++ % 40 == 0)
          printf("  capture %u: %.*s at %u:%u\n", found, (int)(ts_node_end_byte(n) - ts_node_start_byte(n)),
                 src + ts_node_start_byte(n), ts_node_start_point(n).row, ts_node_start_point(n).column);
      }
    }
    printf("  %u captures\n", found);
    ts_query_cursor_delete(qc);
    // Insert text at a third of the file and parse again incrementally.
    uint32_t at = (uint32_t)(len / 3);
    while (at < len && src[at] != '\n') at++;
    const char *ins = "\nint inserted_fn(int x) { return x * 2; }\n";
    size_t il = strlen(ins);
    char *src2 = malloc(len + il + 1);
    memcpy(src2, src, at);
    memcpy(src2 + at, ins, il);
    // The extra byte carries the terminator over.
    memcpy(src2 + at + il, src + at, len - at + 1);
    // Old end equals start because nothing is removed.
    TSInputEdit e = {at, at, at + (uint32_t)il, {0, 0}, {0, 0}, {0, 0}};
    // The old tree must learn of the edit before it is reused, or its offsets would not fit src2.
    ts_tree_edit(tree, &e);
    TSTree *tree2 = ts_parser_parse_string(parser, tree, src2, (uint32_t)(len + il));
    printf("  after edit: %u children, error %d\n", ts_node_child_count(ts_tree_root_node(tree2)),
           ts_node_has_error(ts_tree_root_node(tree2)));
    ts_tree_delete(tree2);
    ts_tree_delete(tree);
    free(src2);
    free(src);
  }
  ts_query_delete(query);
  ts_parser_delete(parser);
  return 0;
}
