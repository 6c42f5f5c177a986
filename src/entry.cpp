// The process entry: a thin main hands over to the compiler's own entry.
#include "vexa.h"

int main(int argc, char **argv) {
  return главн(argc, argv);
}
