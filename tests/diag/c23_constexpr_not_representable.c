/* A constexpr value must fit its type exactly; 300 exceeds 255. */
constexpr unsigned char c = 300;
