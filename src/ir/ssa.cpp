// ssa.cpp: promotion of scalar locals to SSA registers, the cleaning passes
// (constant folding and propagation, copy propagation, dead code,
// unreachable blocks, CFG simplification) and the way out of SSA. Each pass
// requires and provides verified IR with current predecessor lists.
#include "ir/ir.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// Unreachable blocks: deleted, and their values dropped from the phis of
// the blocks they led to.

static void убрать_из_phi(ИрБлок &b, int pred) {
  for (ИрИнстр &in : b.инстр) {
    if (in.оп != ОП_PHI) break;
    for (size_t i = 0; i < in.блоки.size(); i++)
      if (in.блоки[i] == pred) {
        in.блоки.erase(in.блоки.begin() + i);
        in.арг.erase(in.арг.begin() + i);
        break;
      }
  }
}

static bool удалить_недостижимые(ИрФункция *f) {
  std::vector<bool> seen(f->блоки.size());
  std::vector<int> work = {0};
  seen[0] = true;
  while (!work.empty()) {
    int b = work.back();
    work.pop_back();
    for (int s : преемники(&f->блоки[b]))
      if (!seen[s]) {
        seen[s] = true;
        work.push_back(s);
      }
  }
  bool changed = false;
  for (ИрБлок &b : f->блоки) {
    if (!b.жив || seen[b.номер]) continue;
    for (int s : преемники(&b))
      убрать_из_phi(f->блоки[s], b.номер);
    b.жив = false;
    b.инстр.clear();
    changed = true;
  }
  пересчитать_предшественников(f);
  return changed;
}

// ---------------------------------------------------------------------------
// Dominators (the iterative algorithm over reverse postorder) and
// dominance frontiers.

struct Доминаторы {
  std::vector<int> idom, порядок, номер_в_порядке;
  std::vector<std::vector<int>> фронт, дети;
};

static void обратный_порядок(ИрФункция *f, int b, std::vector<bool> &seen, std::vector<int> &out) {
  seen[b] = true;
  for (int s : преемники(&f->блоки[b]))
    if (!seen[s]) обратный_порядок(f, s, seen, out);
  out.push_back(b);
}

static int пересечь(Доминаторы &d, int a, int b) {
  while (a != b) {
    while (d.номер_в_порядке[a] > d.номер_в_порядке[b])
      a = d.idom[a];
    while (d.номер_в_порядке[b] > d.номер_в_порядке[a])
      b = d.idom[b];
  }
  return a;
}

static Доминаторы доминаторы(ИрФункция *f) {
  Доминаторы d;
  size_t n = f->блоки.size();
  std::vector<bool> seen(n);
  обратный_порядок(f, 0, seen, d.порядок);
  std::reverse(d.порядок.begin(), d.порядок.end());
  d.номер_в_порядке.assign(n, -1);
  for (size_t i = 0; i < d.порядок.size(); i++)
    d.номер_в_порядке[d.порядок[i]] = (int)i;
  d.idom.assign(n, -1);
  d.idom[0] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int b : d.порядок) {
      if (b == 0) continue;
      int nd = -1;
      for (int p : f->блоки[b].пред)
        if (d.idom[p] >= 0) nd = nd < 0 ? p : пересечь(d, p, nd);
      if (nd != d.idom[b]) {
        d.idom[b] = nd;
        changed = true;
      }
    }
  }
  d.фронт.assign(n, {});
  d.дети.assign(n, {});
  for (int b : d.порядок) {
    if (b != 0) d.дети[d.idom[b]].push_back(b);
    if (f->блоки[b].пред.size() < 2) continue;
    for (int p : f->блоки[b].пред)
      for (int r = p; r != d.idom[b]; r = d.idom[r]) {
        std::vector<int> &fr = d.фронт[r];
        if (std::find(fr.begin(), fr.end(), b) == fr.end()) fr.push_back(b);
      }
  }
  return d;
}

// ---------------------------------------------------------------------------
// Promotion. A local is promoted when it is a scalar, not volatile, has a
// frame slot below %rbp, and every use of its address is the address of a
// load or store of its own width.

struct Промоция {
  ИрФункция *f;
  std::vector<Symbol *> перем;        // promoted locals
  std::vector<int> номер_слота;       // register: its local's index, or -1
  std::vector<int> замена;            // register: what replaces it, or -1
  std::vector<std::vector<int>> стек; // per local: current values
  std::vector<int> phi_перем;         // register of an inserted phi: its local
  int ноль[8];                        // the value of a local never stored, by type
};

static ИрТип тип_перем(Symbol *var) {
  if (var->type->kind == TYPE_PTR) return ИТ_PTR;
  return var->type->size == 8 ? ИТ_I64 : ИТ_I32;
}

static bool можно_продвинуть(Symbol *var) {
  Type *ty = var->type;
  if (var->offset >= 0 || (ty->qual & QUAL_VOLATILE) || ty->is_atomic || ty->bit_width)
    return false;
  return ty->kind == TYPE_PTR || (is_integer(ty) && !is_int128(ty));
}

static int ширина_мем(ИрТип t) {
  return t == ИТ_I8 ? 1 : t == ИТ_I16 ? 2 : t == ИТ_I32 ? 4 : 8;
}

static void выбрать_переменные(Промоция &p) {
  ИрФункция *f = p.f;
  std::vector<Symbol *> slot_of(f->типы.size());
  HashMap bad = {};
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр)
      if (in.оп == ОП_ЛОКАЛ) slot_of[in.рез] = in.символ;
  auto mark = [&](int r) {
    if (r >= 0 && slot_of[r]) хеш_вставить2(&bad, (char *)&slot_of[r], sizeof(Symbol *), (void *)1);
  };
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр) {
      bool access = in.оп == ОП_ЗАГР || in.оп == ОП_СОХР;
      if (access && slot_of[in.a] && ширина_мем(in.мем) != slot_of[in.a]->type->size) mark(in.a);
      if (!access) mark(in.a);
      mark(in.b);
      for (int r : in.арг)
        mark(r);
    }
  p.номер_слота.assign(f->типы.size(), -1);
  for (size_t r = 0; r < slot_of.size(); r++) {
    Symbol *var = slot_of[r];
    if (!var || !можно_продвинуть(var) || хеш_получить2(&bad, (char *)&var, sizeof var)) continue;
    auto it = std::find(p.перем.begin(), p.перем.end(), var);
    if (it == p.перем.end()) {
      p.перем.push_back(var);
      it = p.перем.end() - 1;
    }
    p.номер_слота[r] = (int)(it - p.перем.begin());
  }
  free(bad.buckets);
}

static void вставить_phi(Промоция &p, Доминаторы &d) {
  ИрФункция *f = p.f;
  p.phi_перем.assign(f->типы.size(), -1);
  for (size_t v = 0; v < p.перем.size(); v++) {
    std::vector<bool> has(f->блоки.size()), stored(f->блоки.size());
    std::vector<int> work;
    for (ИрБлок &b : f->блоки)
      for (ИрИнстр &in : b.инстр)
        if (in.оп == ОП_СОХР && p.номер_слота[in.a] == (int)v && !stored[b.номер]) {
          stored[b.номер] = true;
          work.push_back(b.номер);
        }
    while (!work.empty()) {
      int b = work.back();
      work.pop_back();
      for (int y : d.фронт[b]) {
        if (has[y]) continue;
        has[y] = true;
        ИрИнстр phi = {};
        phi.оп = ОП_PHI;
        phi.тип = тип_перем(p.перем[v]);
        phi.рез = новый_рег(f, phi.тип);
        phi.a = phi.b = -1;
        phi.цель1 = phi.цель2 = -1;
        p.phi_перем.resize(f->типы.size(), -1);
        p.phi_перем[phi.рез] = (int)v;
        ИрБлок &yb = f->блоки[y];
        yb.инстр.insert(yb.инстр.begin(), phi);
        if (!stored[y]) {
          stored[y] = true;
          work.push_back(y);
        }
      }
    }
  }
  p.номер_слота.resize(f->типы.size(), -1);
}

// The promoted local whose slot address register r is, or -1.
static int слот(Промоция &p, int r) {
  return r >= 0 && r < (int)p.номер_слота.size() ? p.номер_слота[r] : -1;
}

static int текущее(Промоция &p, int v) {
  std::vector<int> &s = p.стек[v];
  return s.empty() ? p.ноль[тип_перем(p.перем[v])] : s.back();
}

static ИрИнстр одноместная(ИрОп op, ИрТип ty, int res, int a) {
  ИрИнстр in = {};
  in.оп = op;
  in.тип = ty;
  in.рез = res;
  in.a = a;
  in.b = -1;
  in.цель1 = in.цель2 = -1;
  return in;
}

// The value a store leaves in its local: cut to the local's width as a
// load of it would see it.
static int значение_записи(Промоция &p, ИрБлок &b, size_t &i, int v, int value) {
  Symbol *var = p.перем[v];
  ИрТип ty = тип_перем(var);
  ИрОп ext = ОП_КОПИЯ;
  if (var->type->size == 1) ext = var->type->is_unsigned ? ОП_ZEXT8 : ОП_SEXT8;
  if (var->type->size == 2) ext = var->type->is_unsigned ? ОП_ZEXT16 : ОП_SEXT16;
  if (ext == ОП_КОПИЯ && p.f->типы[value] == ty) return value;
  int r = новый_рег(p.f, ty);
  b.инстр.insert(b.инстр.begin() + (long)i + 1, одноместная(ext, ty, r, value));
  i++;
  return r;
}

static void переименовать(Промоция &p, Доминаторы &d, int bi) {
  ИрФункция *f = p.f;
  std::vector<size_t> pushed(p.перем.size());
  ИрБлок &b = f->блоки[bi];
  for (size_t i = 0; i < b.инстр.size(); i++) {
    ИрИнстр &in = b.инстр[i];
    if (in.оп == ОП_PHI && in.рез < (int)p.phi_перем.size() && p.phi_перем[in.рез] >= 0) {
      int v = p.phi_перем[in.рез];
      p.стек[v].push_back(in.рез);
      pushed[v]++;
    } else if (in.оп == ОП_ЗАГР && слот(p, in.a) >= 0) {
      in = одноместная(ОП_КОПИЯ, in.тип, in.рез, текущее(p, слот(p, in.a)));
    } else if (in.оп == ОП_СОХР && слот(p, in.a) >= 0) {
      // The store itself goes with the slot, in убрать_слоты.
      int v = слот(p, in.a), stored = in.b;
      int value = значение_записи(p, b, i, v, stored);
      p.стек[v].push_back(value);
      pushed[v]++;
    }
  }
  for (int s : преемники(&b))
    for (ИрИнстр &in : f->блоки[s].инстр) {
      if (in.оп != ОП_PHI) break;
      if (in.рез >= (int)p.phi_перем.size() || p.phi_перем[in.рез] < 0) continue;
      in.арг.push_back(текущее(p, p.phi_перем[in.рез]));
      in.блоки.push_back(bi);
    }
  for (int c : d.дети[bi])
    переименовать(p, d, c);
  for (size_t v = 0; v < pushed.size(); v++)
    p.стек[v].resize(p.стек[v].size() - pushed[v]);
}

// Stores into promoted locals and the slot addresses become dead.
static void убрать_слоты(Промоция &p) {
  for (ИрБлок &b : p.f->блоки) {
    std::vector<ИрИнстр> kept;
    for (ИрИнстр &in : b.инстр) {
      if (in.оп == ОП_СОХР && слот(p, in.a) >= 0) continue;
      if (in.оп == ОП_ЛОКАЛ && слот(p, in.рез) >= 0) continue;
      kept.push_back(in);
    }
    b.инстр = kept;
  }
}

// ---------------------------------------------------------------------------
// Rewriting uses: every operand r becomes з[r] where that is set.

static void заменить_использования(ИрФункция *f, std::vector<int> &з) {
  auto go = [&](int &r) {
    while (r >= 0 && з[r] >= 0)
      r = з[r];
  };
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр) {
      go(in.a);
      go(in.b);
      for (int &r : in.арг)
        go(r);
    }
}

static void стереть_удалённые(ИрФункция *f, std::vector<bool> &gone) {
  for (ИрБлок &b : f->блоки) {
    size_t k = 0;
    for (size_t i = 0; i < b.инстр.size(); i++)
      if (!(b.инстр[i].рез >= 0 && gone[b.инстр[i].рез])) b.инстр[k++] = b.инстр[i];
    b.инстр.resize(k);
  }
}

// ---------------------------------------------------------------------------
// Constant folding and propagation.

static int64_t нормализовать(ИрТип ty, uint64_t v) {
  return ty == ИТ_I32 ? (int64_t)(int32_t)(uint32_t)v : (int64_t)v;
}

// Folds `in` over constant operands x and y into *out; false when the
// result is not known here (a division by zero, an overflowing division).
static bool свернуть(ИрИнстр &in, ИрТип wt, int64_t x, int64_t y, int64_t *out) {
  bool w64 = wt != ИТ_I32;
  uint64_t ux = w64 ? (uint64_t)x : (uint32_t)x, uy = w64 ? (uint64_t)y : (uint32_t)y;
  int64_t min = w64 ? INT64_MIN : INT32_MIN;
  int bits = w64 ? 64 : 32;
  uint64_t r;
  switch (in.оп) {
  case ОП_ADD:
    r = ux + uy;
    break;
  case ОП_SUB:
    r = ux - uy;
    break;
  case ОП_MUL:
    r = ux * uy;
    break;
  case ОП_AND:
    r = ux & uy;
    break;
  case ОП_OR:
    r = ux | uy;
    break;
  case ОП_XOR:
    r = ux ^ uy;
    break;
  case ОП_SHL:
    r = ux << (uy & (bits - 1));
    break;
  case ОП_SHR:
    r = ux >> (uy & (bits - 1));
    break;
  case ОП_SAR:
    r = (uint64_t)(x >> (uy & (bits - 1)));
    break;
  case ОП_SDIV:
  case ОП_SREM:
    if (y == 0 || (x == min && y == -1)) return false;
    r = (uint64_t)(in.оп == ОП_SDIV ? x / y : x % y);
    break;
  case ОП_UDIV:
  case ОП_UREM:
    if (uy == 0) return false;
    r = in.оп == ОП_UDIV ? ux / uy : ux % uy;
    break;
  case ОП_NEG:
    r = 0 - ux;
    break;
  case ОП_NOT:
    r = ~ux;
    break;
  case ОП_EQ:
    r = x == y;
    break;
  case ОП_NE:
    r = x != y;
    break;
  case ОП_LT:
    r = x < y;
    break;
  case ОП_LE:
    r = x <= y;
    break;
  case ОП_ULT:
    r = ux < uy;
    break;
  case ОП_ULE:
    r = ux <= uy;
    break;
  case ОП_SEXT8:
    r = (uint64_t)(int64_t)(int8_t)x;
    break;
  case ОП_ZEXT8:
    r = (uint8_t)x;
    break;
  case ОП_SEXT16:
    r = (uint64_t)(int64_t)(int16_t)x;
    break;
  case ОП_ZEXT16:
    r = (uint16_t)x;
    break;
  case ОП_SEXT32:
    r = (uint64_t)(int64_t)(int32_t)x;
    break;
  case ОП_ZEXT32:
    r = (uint32_t)x;
    break;
  case ОП_TRUNC:
  case ОП_КОПИЯ:
    r = (uint64_t)x;
    break;
  default:
    return false;
  }
  *out = нормализовать(in.тип, r);
  return true;
}

static void сделать_константой(ИрИнстр &in, int64_t v) {
  ИрТип ty = in.тип;
  int res = in.рез;
  in = ИрИнстр{};
  in.оп = ОП_КОНСТ;
  in.тип = ty;
  in.рез = res;
  in.a = in.b = -1;
  in.цель1 = in.цель2 = -1;
  in.imm = v;
}

static bool свернуть_константы(ИрФункция *f) {
  bool any = false;
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<int> known(f->типы.size());
    std::vector<int64_t> value(f->типы.size());
    for (ИрБлок &b : f->блоки)
      for (ИрИнстр &in : b.инстр)
        if (in.оп == ОП_КОНСТ) known[in.рез] = 1, value[in.рез] = in.imm;
    for (ИрБлок &b : f->блоки)
      for (ИрИнстр &in : b.инстр) {
        int64_t v;
        if (in.оп == ОП_PHI && !in.арг.empty()) {
          bool same = true;
          for (int r : in.арг)
            same = same && known[r] && value[r] == value[in.арг[0]];
          if (same) сделать_константой(in, value[in.арг[0]]), changed = true;
        } else if (in.оп == ОП_ЕСЛИ && known[in.a]) {
          int taken = value[in.a] ? in.цель1 : in.цель2, other = value[in.a] ? in.цель2 : in.цель1;
          if (other != taken) убрать_из_phi(f->блоки[other], b.номер);
          in.оп = ОП_ПЕРЕХОД;
          in.цель1 = taken;
          in.a = -1;
          changed = true;
        } else if (in.рез >= 0 && in.a >= 0 && known[in.a] && (in.b < 0 || known[in.b]) &&
                   in.оп != ОП_ЗАГР && in.оп != ОП_ВЫЗОВ &&
                   свернуть(in, f->типы[in.a], value[in.a], in.b >= 0 ? value[in.b] : 0, &v)) {
          сделать_константой(in, v);
          changed = true;
        }
      }
    any |= changed;
    if (changed) {
      // A phi folded into a constant may stand above other phis.
      for (ИрБлок &b : f->блоки)
        std::stable_partition(b.инстр.begin(), b.инстр.end(),
                              [](ИрИнстр &in) { return in.оп == ОП_PHI; });
      пересчитать_предшественников(f);
      удалить_недостижимые(f);
    }
  }
  return any;
}

// ---------------------------------------------------------------------------
// Copy propagation: a copy within one type, and a phi whose operands are all
// one value (or itself), stand for that value.

// The bits an extension keeps: 8 or 16, and whether it fills the rest with
// the sign; 0 for another instruction. A load of a narrow width extends as
// its знак says.
static int ширина_расширения(ИрИнстр *in, bool *sign) {
  if (!in) return 0;
  switch (in->оп) {
  case ОП_SEXT8:
  case ОП_ZEXT8:
    *sign = in->оп == ОП_SEXT8;
    return 8;
  case ОП_SEXT16:
  case ОП_ZEXT16:
    *sign = in->оп == ОП_SEXT16;
    return 16;
  case ОП_ЗАГР:
  case ОП_ПАРАМ:
    *sign = in->знак;
    return in->мем == ИТ_I8 ? 8 : in->мем == ИТ_I16 ? 16 : 0;
  default:
    return 0;
  }
}

// An extension of a value that an extension of the same kind (or a
// narrower one that leaves it unchanged) made already is a copy.
static bool лишнее_расширение(ИрИнстр &in, std::vector<ИрИнстр *> &def) {
  bool outer_sign, inner_sign;
  int outer = ширина_расширения(&in, &outer_sign);
  if (!outer || in.оп == ОП_ЗАГР || in.оп == ОП_ПАРАМ) return false;
  int inner = ширина_расширения(def[in.a], &inner_sign);
  if (!inner || inner > outer) return false;
  return inner == outer ? inner_sign == outer_sign : !inner_sign || outer_sign;
}

static bool распространить_копии(ИрФункция *f) {
  std::vector<int> з(f->типы.size(), -1);
  std::vector<bool> gone(f->типы.size());
  std::vector<ИрИнстр *> def(f->типы.size());
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр)
      if (in.рез >= 0) def[in.рез] = &in;
  bool changed = false;
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр) {
      int src = -1;
      if (in.оп == ОП_КОПИЯ && f->типы[in.a] == in.тип) src = in.a;
      if (лишнее_расширение(in, def) && f->типы[in.a] == in.тип) src = in.a;
      // A copy back through a copy to another type of the same width.
      ИрИнстр *d = in.оп == ОП_КОПИЯ ? def[in.a] : nullptr;
      if (d && d->оп == ОП_КОПИЯ && f->типы[d->a] == in.тип) src = d->a;
      if (in.оп == ОП_PHI) {
        bool one = true;
        for (int r : in.арг)
          if (r != in.рез) {
            if (src < 0) src = r;
            one = one && src == r;
          }
        if (!one || (src >= 0 && f->типы[src] != in.тип)) src = -1;
      }
      if (src < 0) continue;
      з[in.рез] = src;
      gone[in.рез] = true;
      changed = true;
    }
  if (!changed) return false;
  заменить_использования(f, з);
  стереть_удалённые(f, gone);
  return true;
}

// ---------------------------------------------------------------------------
// Dead code: results nobody uses, of instructions with no other effect.
// Loads stay (one may be of a volatile object), divisions too (one may
// trap).

static bool без_побочных(ИрОп op) {
  switch (op) {
  case ОП_ЗАГР:
  case ОП_СОХР:
  case ОП_ВЫЗОВ:
  case ОП_SDIV:
  case ОП_UDIV:
  case ОП_SREM:
  case ОП_UREM:
    return false;
  default:
    return !терминатор(op);
  }
}

// Mark and sweep, so that phis feeding only each other around a loop go too.
static bool удалить_мёртвый_код(ИрФункция *f) {
  std::vector<ИрИнстр *> def(f->типы.size());
  std::vector<bool> live(f->типы.size());
  std::vector<int> work;
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр) {
      if (in.рез >= 0) def[in.рез] = &in;
      if (без_побочных(in.оп)) continue;
      for (int r : {in.a, in.b})
        if (r >= 0) work.push_back(r);
      for (int r : in.арг)
        work.push_back(r);
    }
  while (!work.empty()) {
    int r = work.back();
    work.pop_back();
    if (live[r]) continue;
    live[r] = true;
    ИрИнстр *in = def[r];
    if (!in) continue;
    for (int o : {in->a, in->b})
      if (o >= 0) work.push_back(o);
    for (int o : in->арг)
      work.push_back(o);
  }
  std::vector<bool> gone(f->типы.size());
  bool changed = false;
  for (ИрБлок &b : f->блоки)
    for (ИрИнстр &in : b.инстр)
      if (in.рез >= 0 && !live[in.рез] && без_побочных(in.оп)) gone[in.рез] = changed = true;
  if (changed) стереть_удалённые(f, gone);
  return changed;
}

// ---------------------------------------------------------------------------
// CFG simplification: a block that only jumps on is bypassed, and a block
// with one successor that has it as its only predecessor absorbs it.

static void переименовать_пред_в_phi(ИрБлок &b, int from, int to) {
  for (ИрИнстр &in : b.инстр) {
    if (in.оп != ОП_PHI) break;
    for (int &p : in.блоки)
      if (p == from) p = to;
  }
}

static bool слить_блоки(ИрФункция *f) {
  for (ИрБлок &b : f->блоки) {
    if (!b.жив || b.инстр.back().оп != ОП_ПЕРЕХОД) continue;
    int s = b.инстр.back().цель1;
    ИрБлок &sb = f->блоки[s];
    if (s == b.номер || s == 0 || sb.пред.size() != 1) continue;
    std::vector<int> з(f->типы.size(), -1);
    std::vector<bool> gone(f->типы.size());
    b.инстр.pop_back();
    for (ИрИнстр &in : sb.инстр) {
      if (in.оп == ОП_PHI) {
        з[in.рез] = in.арг[0];
        gone[in.рез] = true;
      } else {
        b.инстр.push_back(in);
      }
    }
    sb.инстр.clear();
    sb.жив = false;
    for (int t : преемники(&b))
      переименовать_пред_в_phi(f->блоки[t], s, b.номер);
    заменить_использования(f, з);
    стереть_удалённые(f, gone);
    пересчитать_предшественников(f);
    return true;
  }
  return false;
}

static void перенаправить(ИрИнстр &t, int from, int to) {
  if (t.цель1 == from) t.цель1 = to;
  if (t.оп == ОП_ЕСЛИ && t.цель2 == from) t.цель2 = to;
}

// Bypasses an empty block E (only `jmp T`): each predecessor P jumps to T
// directly when T has no phi or P is not already T's predecessor; T's phis
// then take from P what they took from E.
static bool обойти_пустые(ИрФункция *f) {
  bool changed = false;
  for (ИрБлок &e : f->блоки) {
    if (!e.жив || e.номер == 0 || e.инстр.size() != 1 || e.инстр[0].оп != ОП_ПЕРЕХОД) continue;
    int t = e.инстр[0].цель1;
    if (t == e.номер) continue;
    ИрБлок &tb = f->блоки[t];
    std::vector<int> preds = e.пред;
    for (int p : preds) {
      ИрИнстр &term = f->блоки[p].инстр.back();
      bool already = std::find(tb.пред.begin(), tb.пред.end(), p) != tb.пред.end();
      if (already ||
          (term.оп == ОП_ЕСЛИ && term.цель1 != term.цель2 && (term.цель1 == t || term.цель2 == t)))
        continue;
      for (ИрИнстр &in : tb.инстр) {
        if (in.оп != ОП_PHI) break;
        for (size_t i = 0; i < in.блоки.size(); i++)
          if (in.блоки[i] == e.номер) {
            in.блоки.push_back(p);
            in.арг.push_back(in.арг[i]);
            break;
          }
      }
      перенаправить(term, e.номер, t);
      if (term.оп == ОП_ЕСЛИ && term.цель1 == term.цель2) {
        term.оп = ОП_ПЕРЕХОД;
        term.a = -1;
      }
      tb.пред.push_back(p);
      changed = true;
    }
    пересчитать_предшественников(f);
    if (e.пред.empty()) {
      убрать_из_phi(tb, e.номер);
      e.жив = false;
      e.инстр.clear();
      пересчитать_предшественников(f);
    }
  }
  return changed;
}

static bool упростить_граф(ИрФункция *f) {
  bool any = false;
  while (слить_блоки(f))
    any = true;
  any |= обойти_пустые(f);
  any |= удалить_недостижимые(f);
  return any;
}

void оптимизировать(ИрФункция *f) {
  for (int round = 0; round < 8; round++) {
    bool changed = свернуть_константы(f);
    проверить_ир(f, true, "constant folding");
    changed |= распространить_копии(f);
    проверить_ир(f, true, "copy propagation");
    changed |= удалить_мёртвый_код(f);
    проверить_ир(f, true, "dead code");
    changed |= упростить_граф(f);
    проверить_ир(f, true, "CFG simplification");
    if (!changed) break;
  }
}

// ---------------------------------------------------------------------------
// Out of SSA: each phi x gets a register t of its own; every predecessor
// copies its value into t just before its terminator, and x copies t where
// the phi stood. t lives only across the edges, so no copy overwrites a
// value another copy still reads.

void выйти_из_ssa(ИрФункция *f) {
  for (ИрБлок &b : f->блоки) {
    if (!b.жив) continue;
    for (size_t i = 0; i < b.инстр.size() && b.инстр[i].оп == ОП_PHI; i++) {
      ИрИнстр phi = b.инстр[i];
      int t = новый_рег(f, phi.тип);
      for (size_t k = 0; k < phi.арг.size(); k++) {
        ИрБлок &p = f->блоки[phi.блоки[k]];
        p.инстр.insert(p.инстр.end() - 1, одноместная(ОП_КОПИЯ, phi.тип, t, phi.арг[k]));
      }
      b.инстр[i] = одноместная(ОП_КОПИЯ, phi.тип, phi.рез, t);
    }
  }
  проверить_ир(f, false, "leaving SSA");
}

static bool продвинуть(ИрФункция *f) {
  Промоция p = {};
  p.f = f;
  выбрать_переменные(p);
  if (p.перем.empty()) return false;
  // The value of a local read before any store: 0, defined at the entry.
  ИрБлок &entry = f->блоки[0];
  for (ИрТип t : {ИТ_I32, ИТ_I64, ИТ_PTR}) {
    ИрИнстр zero = одноместная(ОП_КОНСТ, t, новый_рег(f, t), -1);
    p.ноль[t] = zero.рез;
    entry.инстр.insert(entry.инстр.begin(), zero);
  }
  p.номер_слота.resize(f->типы.size(), -1);
  Доминаторы d = доминаторы(f);
  вставить_phi(p, d);
  p.стек.assign(p.перем.size(), {});
  переименовать(p, d, 0);
  убрать_слоты(p);
  return true;
}

// A compound assignment reaches its target through a hidden pointer
// local (`tmp = &s, *tmp = *tmp + x`): once that pointer is promoted and
// its copies propagated, s itself is only loaded and stored, and promoted
// on the next round.
void построить_ssa(ИрФункция *f) {
  удалить_недостижимые(f);
  for (int round = 0; round < 4 && продвинуть(f); round++) {
    проверить_ир(f, true, "promotion");
    распространить_копии(f);
    удалить_мёртвый_код(f);
    проверить_ир(f, true, "ssa");
  }
}
