/* Shared by decl_bitfield_layout.c and its gcc half. */
struct __attribute__((packed)) run { unsigned x : 12; unsigned char y : 7; unsigned z : 28; };
struct __attribute__((packed)) nine { unsigned char a : 3; unsigned long long b : 64; unsigned char c : 5; };
struct lifted { char a : 5; __attribute__((aligned(16))) short b : 5; };
struct unnamed { char a; int : 0; char b; };
#pragma pack(push, 2)
struct capped { char a; int b : 20; long long c : 40; };
#pragma pack(pop)
/* Only padding: gcc passes and returns it in nothing at all. */
struct hollow { int : 32; } __attribute__((aligned(32)));
/* Arguments past the sixth go on the stack, where a hollow one takes no room. */
#define HOLLOW_ARGS struct hollow h, int a, int b, int c, int d, int e, int f, struct hollow g, int y
int peer_after_hollow(HOLLOW_ARGS);
struct hollow peer_make_hollow(void);
int peer_calls_hollow(void);
int vexa_after_hollow(HOLLOW_ARGS);
struct hollow vexa_make_hollow(void);
void peer_fill_nine(struct nine *n, unsigned long long b);
unsigned long long peer_read_nine(const struct nine *n);
void peer_fill_run(struct run *r);
