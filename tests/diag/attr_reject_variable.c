int counter __attribute__((noinit));
