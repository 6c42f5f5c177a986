/* The tag point belongs to a struct and is then used with union. */
struct point { int x, y; };
union point *p;
