/* struct point has members x and y, but z is read. */
struct point { int x, y; };
int f(struct point p) { return p.z; }
