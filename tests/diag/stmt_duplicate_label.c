// One label twice in a function, the second directly after another label.
int f(int x) {
  if (x) goto done;
done:
  x++;
again:
done:
  return x;
}
int g(void) {
done:
  return 0;
}
