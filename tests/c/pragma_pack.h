/* Structs laid out under #pragma pack, shared by pragma_pack.c and the gcc
   half that fills them, so both compilers must agree on every offset. */
#pragma pack(push, 1)
struct pp_header {
  char tag;
  int length;
  short kind;
  long long stamp;
  unsigned char flags : 3;
  unsigned char level : 5;
  double ratio;
};
#pragma pack(pop)

#pragma pack(2)
struct pp_pair {
  char c;
  struct pp_header h;
  int v[3];
};
#pragma pack()

void pp_fill(struct pp_header *h, struct pp_pair *p);
