// arena.cpp: bump allocation out of large zeroed chunks for the records that
// live as long as their arena (the unit's tokens, types, nodes, symbols,
// scopes and the preprocessor's records), and the release of all of them at
// once. A record costs a pointer increment instead of a calloc, and the
// pages it lands on are fresh from the kernel, already zero.
#include "vexa.h"

// Under AddressSanitizer the free part of a chunk is poisoned and every
// block is followed by a poisoned gap, so that a read or write past a
// record's end is reported as it was when each record was its own calloc.
#if defined(__SANITIZE_ADDRESS__)
#define ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARENA_ASAN 1
#endif
#endif
#ifdef ARENA_ASAN
#include <sanitizer/asan_interface.h>
constexpr size_t ARENA_GAP = 16;
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
constexpr size_t ARENA_GAP = 0;
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

Arena арена_единицы;

#ifdef ARENA_ASAN
void *арена_выделить_часть(Arena *a, size_t used, size_t full, size_t align) {
  // The whole record is taken and the part past `used` poisoned, so a read
  // of a field the record does not have is reported, as it would not be if
  // the next block followed right after it.
  char *p = (char *)арена_выделить(a, full, align);
  ARENA_POISON(p + used, full - used);
  return p;
}
#else
void *арена_выделить_часть(Arena *a, size_t used, size_t, size_t align) {
  return арена_выделить(a, used, align);
}
#endif

// The chunk's header keeps its data 16-aligned (calloc returns memory
// aligned for any type, and the header is a multiple of 16).
struct ArenaChunk {
  ArenaChunk *next;
  size_t size;
  size_t used;
  size_t pad;
};
static_assert(sizeof(ArenaChunk) % 16 == 0, "chunk data stays 16-aligned");

// A block of the ordinary heap that the arena frees with its chunks.
struct ArenaOwned {
  void *p;
  ArenaOwned *next;
};

constexpr size_t ARENA_FIRST_CHUNK = (size_t)1 << 20;
constexpr size_t ARENA_LARGEST_CHUNK = (size_t)64 << 20;

static ArenaChunk *новый_кусок(size_t size) {
  if (size > SIZE_MAX - sizeof(ArenaChunk)) нехватка_памяти();
  // Zeroed by calloc: a chunk this large is mapped fresh, so the zeroing
  // costs nothing beyond the kernel's.
  ArenaChunk *c = (ArenaChunk *)выделить(1, sizeof(ArenaChunk) + size);
  c->size = size;
  return c;
}

// A large request gets a chunk of its own, full from the start and placed
// behind the current one, so that the current one keeps serving.
static void *отдельный_кусок(Arena *a, size_t size) {
  ArenaChunk *c = новый_кусок(size);
  c->used = size;
  if (a->chunks) {
    c->next = a->chunks->next;
    a->chunks->next = c;
  } else {
    a->chunks = c;
  }
  return c + 1;
}

void *арена_выделить(Arena *a, size_t size, size_t align) {
  if (align == 0) align = 1;
  if (align > 16 || (align & (align - 1))) align = 16;
  if (size == 0) size = 1;
  ArenaChunk *c = a->chunks;
  if (c) {
    size_t start = (c->used + align - 1) & ~(align - 1);
    if (start <= c->size && size <= c->size - start) {
      c->used = start + size + ARENA_GAP;
      ARENA_UNPOISON((char *)(c + 1) + start, size);
      return (char *)(c + 1) + start;
    }
  }
  if (!a->next_size) a->next_size = ARENA_FIRST_CHUNK;
  if (size > a->next_size / 4) return отдельный_кусок(a, size);
  // Each new chunk is twice the last, up to a limit: a large unit makes
  // few chunks, a small one touches little memory.
  c = новый_кусок(a->next_size);
  if (a->next_size < ARENA_LARGEST_CHUNK) a->next_size *= 2;
  c->next = a->chunks;
  a->chunks = c;
  c->used = size + ARENA_GAP;
  ARENA_POISON((char *)(c + 1) + size, c->size - size);
  return c + 1;
}

char *арена_строка(Arena *a, const char *s, size_t len) {
  char *copy = (char *)арена_выделить(a, len + 1, 1);
  memcpy(copy, s, len);
  return copy;
}

void *выделить_в_единице(size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) нехватка_памяти();
  // The largest power of two that divides the element size, up to 16,
  // is as much alignment as an element of that size can need.
  size_t align = size & (0 - size);
  return арена_выделить(&арена_единицы, count * size, align ? align : 16);
}

char *строка_в_единице(const char *s, size_t len) {
  return арена_строка(&арена_единицы, s, len);
}

char *формат_в_единице(const char *fmt, ...) {
  va_list ap, again;
  va_start(ap, fmt);
  va_copy(again, ap);
  int n = vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  if (n < 0) {
    va_end(again);
    return nullptr;
  }
  char *buf = (char *)арена_выделить(&арена_единицы, (size_t)n + 1, 1);
  vsnprintf(buf, (size_t)n + 1, fmt, again);
  va_end(again);
  return buf;
}

void *арена_взять(Arena *a, void *p) {
  if (!p) return p;
  ArenaOwned *o = (ArenaOwned *)арена_выделить(a, sizeof(ArenaOwned), alignof(ArenaOwned));
  o->p = p;
  o->next = a->owned;
  a->owned = o;
  return p;
}

void отследить_память(void *p) {
  арена_взять(&арена_единицы, p);
}

void арена_освободить(Arena *a) {
  // The list of owned blocks lives in the chunks: walk it first.
  for (ArenaOwned *o = a->owned; o; o = o->next)
    free(o->p);
  for (ArenaChunk *c = a->chunks, *next; c; c = next) {
    next = c->next;
    ARENA_UNPOISON(c + 1, c->size);
    free(c);
  }
  *a = {};
}
