/* A is 4294967294 and B 4294967295, so C no longer fits in 32 bits. */
enum big { A = 0xfffffffe, B, C };
