// Unit tests of the type model: qualified types and their unqualified
// versions, compatibility, composite types, and the completion of copies
// made of an incomplete struct.
#include <gtest/gtest.h>

#include "vexa.h"

// Parameters are linked through their own next field, so each is copied first. Without the copy,
// {ty_int, ty_int} would make ty_int point to itself and the list would have no end. The local
// head only spares a special case for the first parameter; an empty list leaves params null.
static Type *fn_of(Type *ret, std::initializer_list<Type *> params, bool variadic) {
  Type *fn = func_type(ret);
  Type head = {};
  Type *cur = &head;
  for (Type *p : params)
    cur = cur->next = copy_type(p);
  fn->params = head.next;
  fn->is_variadic = variadic;
  return fn;
}

// `int f()`: no prototype.
static Type *unprototyped(Type *ret) {
  // No parameters together with is_variadic stands for a missing prototype. The same empty list
  // with false is a prototype that takes no arguments.
  return fn_of(ret, {}, true);
}

// Each call makes a distinct type, so two enums of equal size and sign are still incompatible with
// each other.
static Type *enum_of(int size, bool is_unsigned) {
  Type *ty = enum_type();
  ty->size = ty->align = size;
  ty->is_unsigned = is_unsigned;
  return ty;
}

// Adding a qualifier that is already there returns the same object, and adding another one keeps
// the first. However many were added, unqualified returns the very object it started from, so
// pointers can be compared.
TEST(QualifiedType, KeepsLayoutAndReachesItsUnqualifiedVersion) {
  Type *ci = qualified(ty_int, QUAL_CONST);
  EXPECT_EQ(TYPE_INT, ci->kind);
  EXPECT_EQ(4, ci->size);
  EXPECT_EQ(QUAL_CONST, qualifiers(ci));
  EXPECT_EQ(ty_int, unqualified(ci));
  EXPECT_EQ(ci, qualified(ci, QUAL_CONST));
  Type *cvi = qualified(ci, QUAL_VOLATILE);
  EXPECT_EQ(QUAL_CONST | QUAL_VOLATILE, qualifiers(cvi));
  EXPECT_EQ(ty_int, unqualified(cvi));
  Type *ai = qualified(ty_int, QUAL_ATOMIC);
  EXPECT_TRUE(ai->is_atomic);
  EXPECT_EQ(ty_int, unqualified(ai));
  // A copy made for a parameter keeps the qualifiers and the way back.
  EXPECT_EQ(ty_int, unqualified(copy_type(ci)));
  free_all_types();
}

// An array carries no qualifiers itself: const on int[3] gives an array of const int, still 3 * 4
// = 12 bytes. That is why it matches an array of const int of unknown length (-1) but not the
// plain int[3].
TEST(QualifiedType, OfAnArrayQualifiesTheElement) {
  Type *arr = array_of(ty_int, 3);
  Type *carr = qualified(arr, QUAL_CONST);
  EXPECT_EQ(TYPE_ARRAY, carr->kind);
  EXPECT_EQ(12, carr->size);
  EXPECT_EQ(0, qualifiers(carr));
  EXPECT_EQ(QUAL_CONST, qualifiers(carr->base));
  EXPECT_TRUE(is_compatible(carr, array_of(qualified(ty_int, QUAL_CONST), -1)));
  EXPECT_FALSE(is_compatible(carr, arr));
  free_all_types();
}

// An enum matches the integer type of its size and sign, yet the 8-byte unsigned one matches
// ty_ulong and not ty_ullong. Qualifiers on a parameter itself are ignored, while those behind a
// pointer count. A function without a prototype matches one whose parameters survive the default
// argument promotions, so char (promoted to int) and float (promoted to double) fail, as does a
// variadic prototype.
TEST(Compatibility, TableOfPairs) {
  Type *ci = qualified(ty_int, QUAL_CONST);
  Type *uenum = enum_of(4, true), *senum = enum_of(4, false), *wide = enum_of(8, true);
  struct Case {
    Type *a, *b;
    bool compatible;
  } cases[] = {
      {ty_int, ty_int, true},
      {ci, ty_int, false},
      {ci, qualified(ty_int, QUAL_CONST), true},
      {copy_type(ci), ci, true},
      {ty_long, ty_llong, false},
      {ty_ulong, ty_ullong, false},
      {ty_char, ty_schar, false},
      {ty_char, ty_uchar, false},
      {ty_float, ty_double, false},
      {pointer_to(ty_char), pointer_to(ty_char), true},
      {pointer_to(ty_char), pointer_to(qualified(ty_char, QUAL_CONST)), false},
      {array_of(ty_int, 5), array_of(ty_int, 5), true},
      {array_of(ty_int, 5), array_of(ty_int, -1), true},
      {array_of(ty_int, 5), array_of(ty_int, 6), false},
      {pointer_to(array_of(ty_int, -1)), pointer_to(array_of(ty_int, 4)), true},
      {uenum, ty_uint, true},
      {uenum, ty_int, false},
      {senum, ty_int, true},
      {wide, ty_ulong, true},
      {wide, ty_ullong, false},
      {uenum, enum_of(4, true), false},
      {fn_of(ty_int, {ty_int}, false), fn_of(ty_int, {ty_int}, false), true},
      {fn_of(ty_int, {ci}, false), fn_of(ty_int, {ty_int}, false), true},
      {fn_of(ty_int, {ty_int}, false), fn_of(ty_int, {ty_int, ty_int}, false), false},
      {fn_of(ty_int, {ty_int}, false), fn_of(ty_int, {ty_int}, true), false},
      {unprototyped(ty_int), fn_of(ty_int, {ty_int, ty_double}, false), true},
      {unprototyped(ty_int), fn_of(ty_int, {ty_char}, false), false},
      {unprototyped(ty_int), fn_of(ty_int, {ty_float}, false), false},
      {unprototyped(ty_int), fn_of(ty_int, {ty_int}, true), false},
      {unprototyped(ty_int), fn_of(ty_int, {}, false), true},
      {unprototyped(ty_int), unprototyped(ty_long), false},
  };
  // The row number, counted from 0, identifies a failing pair, as the types print just as
  // pointers.
  int row = 0;
  for (const Case &c : cases) {
    EXPECT_EQ(c.compatible, is_compatible(c.a, c.b)) << "row " << row;
    // Compatibility is symmetric, so each pair is also checked the other way round.
    EXPECT_EQ(c.compatible, is_compatible(c.b, c.a)) << "row " << row;
    row++;
  }
  free_all_types();
}

// The known length wins from either side: int[] with int[4] gives 4 elements and 16 bytes. When
// the first type already holds all there is to know, it is returned itself and not a copy, which
// the pointer comparisons check.
TEST(CompositeType, TakesKnownLengthsAndPrototypes) {
  Type *unknown = array_of(ty_int, -1), *four = array_of(ty_int, 4);
  EXPECT_EQ(4, composite_type(unknown, four)->array_len);
  EXPECT_EQ(16, composite_type(unknown, four)->size);
  EXPECT_EQ(four, composite_type(four, unknown));

  // The merge goes through pointers, so a pointer to int[] picks up the length 4 from the other
  // side.
  Type *row = composite_type(pointer_to(unknown), pointer_to(four));
  EXPECT_EQ(TYPE_PTR, row->kind);
  EXPECT_EQ(4, row->base->array_len);

  Type *proto = fn_of(ty_int, {ty_int, ty_long}, false);
  // The side without a prototype comes first here, so the parameters and the cleared is_variadic
  // must come from the second.
  Type *merged = composite_type(unprototyped(ty_int), proto);
  EXPECT_FALSE(merged->is_variadic);
  ASSERT_NE(nullptr, merged->params);
  EXPECT_TRUE(is_compatible(merged, proto));
  EXPECT_EQ(proto, composite_type(proto, unprototyped(ty_int)));

  // Incompatible types are left as the first one is.
  EXPECT_EQ(four, composite_type(four, array_of(ty_int, 5)));
  free_all_types();
}

// A size of -1 marks the struct as incomplete. The copies are made in that state, one of them a
// copy of a copy, and both have to be reached from s.
TEST(IncompleteStruct, CopiesTakeItsLayoutWhenItIsCompleted) {
  Type *s = struct_type();
  s->size = -1;
  Type *cs = qualified(s, QUAL_CONST);
  Type *param = copy_type(cs);
  Member m = {};
  s->members = &m;
  s->size = 8;
  s->align = 4;
  // Has to come after members, size and align are set, since the copies take over the values s
  // holds at this moment.
  complete_type_copies(s);
  for (Type *copy : {cs, param}) {
    EXPECT_EQ(8, copy->size);
    EXPECT_EQ(4, copy->align);
    EXPECT_EQ(&m, copy->members);
  }
  // Completion replaces the layout but keeps the qualifiers, so cs is still const and still
  // incompatible with the plain s.
  EXPECT_EQ(QUAL_CONST, qualifiers(cs));
  EXPECT_TRUE(is_compatible(cs, param));
  EXPECT_FALSE(is_compatible(cs, s));
  free_all_types();
}

// Casts to one type share its copy until the type changes under them; the
// copy leads back to the type and is never the type itself.
TEST(CastType, SharedWhileItMatchesAFreshCopy) {
  Type *e = enum_of(4, false);
  Type *first = cast_type(e);
  EXPECT_NE(e, first);
  EXPECT_EQ(e, first->origin);
  EXPECT_EQ(first, cast_type(e));
  EXPECT_NE(first, cast_type(ty_long));
  // A name a declarator stored does not count: it writes its own first.
  Token name = {};
  e->name_tok = &name;
  EXPECT_EQ(first, cast_type(e));
  // A change that a fresh copy would see gives a new copy.
  e->size = e->align = 8;
  e->is_unsigned = true;
  Type *wide = cast_type(e);
  EXPECT_NE(first, wide);
  EXPECT_EQ(8, wide->size);
  EXPECT_TRUE(wide->is_unsigned);
  // The older copy is not rewritten: casts made before the change keep the size of 4.
  EXPECT_EQ(4, first->size);
  EXPECT_EQ(wide, cast_type(e));
  free_all_types();
  // The registry forgets the copies with the types.
  Type *again = cast_type(ty_int);
  EXPECT_EQ(ty_int, again->origin);
  EXPECT_EQ(again, cast_type(ty_int));
  free_all_types();
}
