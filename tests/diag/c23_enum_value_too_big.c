/* A is 255, so B would be 256, which unsigned char cannot hold. */
enum E : unsigned char { A = 255, B };
