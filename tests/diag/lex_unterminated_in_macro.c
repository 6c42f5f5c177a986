#define GREETING "hello
#define NOTE it's
int main(void) {
  const char *s = GREETING;
  return NOTE;
}
