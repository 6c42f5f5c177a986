// strings.cpp: the checked allocation functions that every file uses,
// формат (printf into a new string), the growable StringArray and the
// helpers that copy and join strings. Bad arguments come back as null, false
// or -1 with the inputs left unchanged; running out of memory is the one
// failure that ends the process, with a diagnostic.
#include "vexa.h"

// ---------------------------------------------------------------------------
// Checked allocation: no caller ever sees a null pointer for want of memory.

void нехватка_памяти(void) {
  // A plain format: printing it needs no memory of its own.
  error("недостаточно памяти");
}

void *выделить(size_t count, size_t size) {
  void *p = calloc(count ? count : 1, size ? size : 1);
  if (!p) нехватка_памяти();
  return p;
}

void *перевыделить(void *p, size_t count, size_t size) {
  if (size && count > SIZE_MAX / size) нехватка_памяти();
  size_t bytes = count * size;
  void *q = realloc(p, bytes ? bytes : 1);
  if (!q) нехватка_памяти();
  return q;
}

char *строка_копия(const char *s, size_t len) {
  char *copy = (char *)выделить(len + 1, 1);
  memcpy(copy, s, len);
  return copy;
}

// ---------------------------------------------------------------------------
// Strings

char *формат_из(const char *fmt, va_list ap) {
  if (!fmt) return nullptr;
  char *buf = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&buf, &size);
  if (!out) нехватка_памяти();
  int written = vfprintf(out, fmt, ap);
  // The stream grows its buffer as it goes: a failed close is memory.
  if (fclose(out) != 0) нехватка_памяти();
  if (written < 0) {
    free(buf);
    return nullptr;
  }
  return buf;
}

char *формат(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char *buf = формат_из(fmt, ap);
  va_end(ap);
  return buf;
}

// Makes room for one more element; false (array unchanged) when the array
// cannot hold more.
static bool обеспечить_место(StringArray *arr) {
  if (!arr->items) {
    arr->items = (char **)выделить(8, sizeof(char *));
    arr->capacity = 8;
    arr->count = 0;
    return true;
  }
  if (arr->count < arr->capacity) return true;
  size_t new_capacity = (size_t)arr->capacity * 2;
  if (new_capacity > INT32_MAX) нехватка_памяти();
  char **items = (char **)перевыделить(arr->items, new_capacity, sizeof(char *));
  for (size_t i = (size_t)arr->capacity; i < new_capacity; i++)
    items[i] = nullptr;
  arr->items = items;
  arr->capacity = (int)new_capacity;
  return true;
}

void массив_строк_добавить(StringArray *arr, char *s) {
  if (!arr || !обеспечить_место(arr)) return;
  arr->items[arr->count++] = s;
}

bool массив_строк_вставить(StringArray *arr, int index, char *s) {
  if (!arr || !s || index < 0 || index > arr->count) return false;
  if (index == arr->count) {
    int before = arr->count;
    массив_строк_добавить(arr, s);
    return arr->count > before;
  }
  if (!обеспечить_место(arr)) return false;
  memmove(&arr->items[index + 1], &arr->items[index],
          (size_t)(arr->count - index) * sizeof(char *));
  arr->items[index] = s;
  arr->count++;
  return true;
}

bool массив_строк_удалить(StringArray *arr, int index) {
  if (!arr || !arr->items || index < 0 || index >= arr->count) return false;
  free(arr->items[index]);
  memmove(&arr->items[index], &arr->items[index + 1],
          (size_t)(arr->count - index - 1) * sizeof(char *));
  arr->count--;
  arr->items[arr->count] = nullptr;
  return true;
}

bool массив_строк_установить(StringArray *arr, int index, char *s) {
  if (!arr || !arr->items || index < 0 || index >= arr->count) return false;
  free(arr->items[index]);
  arr->items[index] = s;
  return true;
}

char *массив_строк_получить(StringArray *arr, int index) {
  if (!arr || !arr->items || index < 0 || index >= arr->count) return nullptr;
  return arr->items[index];
}

int массив_строк_найти(StringArray *arr, const char *s) {
  if (!arr || !arr->items || !s) return -1;
  for (int i = 0; i < arr->count; i++)
    if (arr->items[i] && strcmp(arr->items[i], s) == 0) return i;
  return -1;
}

bool массив_строк_содержит(StringArray *arr, const char *s) {
  return массив_строк_найти(arr, s) >= 0;
}

int массив_строк_очистить(StringArray *arr) {
  if (!arr || !arr->items) return 1;
  for (int i = 0; i < arr->count; i++) {
    free(arr->items[i]);
    arr->items[i] = nullptr;
  }
  arr->count = 0;
  return 0;
}

int массив_строк_освободить(StringArray *arr) {
  if (!arr) return 1;
  for (int i = 0; i < arr->count; i++)
    free(arr->items[i]);
  free(arr->items);
  arr->items = nullptr;
  arr->count = 0;
  arr->capacity = 0;
  return 0;
}

char *строка_дублировать(const char *s) {
  if (!s) return nullptr;
  size_t len = strlen(s);
  char *copy = (char *)выделить(len + 1, 1);
  memcpy(copy, s, len + 1);
  return copy;
}

char *строка_склеить(const char *a, const char *b) {
  if (!a) return строка_дублировать(b);
  if (!b) return строка_дублировать(a);
  size_t la = strlen(a), lb = strlen(b);
  char *joined = (char *)выделить(la + lb + 1, 1);
  memcpy(joined, a, la);
  memcpy(joined + la, b, lb + 1);
  return joined;
}

char *строка_склеить3(const char *a, const char *b, const char *c) {
  if (!a || !b || !c) {
    // Skip the null ones: what is left is at most two strings.
    const char *all[3] = {a, b, c};
    const char *rest[2] = {nullptr, nullptr};
    int n = 0;
    for (const char *s : all)
      if (s && n < 2) rest[n++] = s;
    return строка_склеить(rest[0], rest[1]);
  }
  size_t la = strlen(a), lb = strlen(b), lc = strlen(c);
  char *joined = (char *)выделить(la + lb + lc + 1, 1);
  memcpy(joined, a, la);
  memcpy(joined + la, b, lb);
  memcpy(joined + la + lb, c, lc + 1);
  return joined;
}
