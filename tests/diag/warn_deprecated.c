// Each use of a deprecated name warns, with the text when there is one; a
// declaration does not, and a redeclaration keeps the mark.
__attribute__((deprecated)) int old_variable;
int with_reason __attribute__((deprecated("use new_variable")));
__attribute__((deprecated("use g"))) void old_function(void);
void other_function(void) __attribute__((__deprecated__));
typedef int old_type __attribute__((deprecated));
enum { OLD_CONSTANT __attribute__((deprecated)) = 1, NEW_CONSTANT };
int old_variable;
int fresh;
int use(void) {
  old_type q = old_variable + OLD_CONSTANT + NEW_CONSTANT + with_reason + fresh;
  old_function();
  other_function();
  return q + (int)sizeof(old_type);
}
