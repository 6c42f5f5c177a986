/* A switch gives break a target, but continue needs an enclosing loop. */
void f(int x) {
  switch (x) {
  case 1:
    continue;
  }
}
