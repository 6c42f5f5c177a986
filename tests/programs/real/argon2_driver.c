// Hashes a few passwords with Argon2d, Argon2i and Argon2id at several cost
// settings (lanes run on threads), prints raw tags and encoded strings, and
// verifies each encoded hash.
#include <stdio.h>
#include <string.h>
#include "argon2.h"

int main(void) {
  const char *passwords[] = {"password", "", "пароль с пробелами", "0123456789abcdef0123456789abcdef"};
  const unsigned char salt[16] = "somesalt\x01\x02\x03\x04\x05\x06\x07\x08";
  argon2_type types[] = {Argon2_d, Argon2_i, Argon2_id};
  int bad = 0;
  for (unsigned p = 0; p < sizeof passwords / sizeof *passwords; p++) {
    for (int t = 0; t < 3; t++) {
      for (unsigned cost = 1; cost <= 3; cost++) {
        unsigned char tag[32];
        char encoded[160];
        size_t len = strlen(passwords[p]);
        int rc = argon2_hash(cost, 1u << (6 + cost), cost, passwords[p], len, salt, sizeof salt, tag,
                             sizeof tag, encoded, sizeof encoded, types[t], ARGON2_VERSION_NUMBER);
        printf("%s t=%u p=%u rc=%d ", argon2_type2string(types[t], 0), cost, p, rc);
        for (unsigned i = 0; i < sizeof tag; i++) printf("%02x", tag[i]);
        int v = argon2_verify(encoded, passwords[p], len, types[t]);
        printf(" %s verify=%d\n", encoded, v);
        bad |= rc != ARGON2_OK || v != ARGON2_OK;
      }
    }
  }
  printf("%s\n", argon2_error_message(ARGON2_SALT_TOO_SHORT));
  return bad;
}
