// A typedef may be repeated with its own type only: int[] and int[3] are
// compatible, and still two types.
typedef struct s S;
typedef struct s S;
typedef int A[3];
typedef int A[3];
typedef int B[];
typedef int B[3];
