/* The message of a failed assertion is shown after the reason. */
struct s { int a; char b; };
_Static_assert(sizeof(struct s) == 5, "struct s " "is padded");
int x;
