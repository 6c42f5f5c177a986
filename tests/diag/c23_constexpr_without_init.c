/* A constexpr object must be given its value where it is defined. */
constexpr int n;
