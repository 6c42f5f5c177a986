// Items beyond what an object holds warn one by one and are dropped; a
// string may drop its terminating null but no more.
int array[2] = {1, 2, 3, 4};
int scalar = {1, 2};
struct S { int a; } one = {1, 2};
struct S in_array[1] = {1, 2};
union U { int a; char b; } either = {1, 2};
char text[2] = "abc";
char exact[3] = "abc";
int wide[1] = L"ab";
int nested[2][2] = {{1, 2, 3}, {4}, {5}};
struct T { int x[2]; int y; } flat = {1, 2, 3, 4};
int sized[] = {1, 2, 3};
char braced[2] = {"abc"};
int check(void) { return array[1] + scalar + one.a + in_array[0].a + either.a + text[0] + exact[2]; }
