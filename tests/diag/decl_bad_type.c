/* Repeats long three times, where C allows at most two. */
long long long x;
