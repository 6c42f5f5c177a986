// An attribute of an old-style parameter belongs to the parameter: the
// static function it is written in is still told unused.
static int twice(a) int a __attribute__((unused)); { return 2 * a; }
int main(void) { return 0; }
