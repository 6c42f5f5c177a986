// Exercises an SQLite build: an in-memory database, then a WAL file
// database with a large transaction, full-text, r-tree, JSON, window
// functions, triggers and printf formatting. Prints every result.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "sqlite3.h"

// sqlite3_exec calls this once per result row. An SQL NULL arrives as a null pointer in vals and
// is printed as the word NULL. Returning 0 lets the query go on; another value would abort it.
static int cb(void *arg, int n, char **vals, char **names) {
  (void)arg;
  for (int i = 0; i < n; i++)
    printf("%s%s=%s", i ? " | " : "", names[i], vals[i] ? vals[i] : "NULL");
  printf("\n");
  return 0;
}

// Echoes the SQL, prints its rows through cb, then the error if there is one. A failure is only
// printed, so later statements still run. A string may hold several statements; sqlite3_exec stops
// at the first that fails.
static void run(sqlite3 *db, const char *sql) {
  char *err = 0;
  printf("> %s\n", sql);
  if (sqlite3_exec(db, sql, cb, 0, &err) != SQLITE_OK) {
    printf("error: %s\n", err);
    // SQLite allocated the message, so its own allocator must release it.
    sqlite3_free(err);
  }
}

// SQL function that reverses its argument byte by byte, so "w12-3" becomes "3-21w". Multibyte
// characters would not survive, but the values in column b are ASCII.
static void sq_rev(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  (void)argc;
  // The text is fetched before the length, since the fetch may convert the value, and the byte
  // count must describe the converted form.
  const unsigned char *s = sqlite3_value_text(argv[0]);
  int n = sqlite3_value_bytes(argv[0]);
  char *r = sqlite3_malloc(n + 1);
  for (int i = 0; i < n; i++) r[i] = s[n - 1 - i];
  r[n] = 0;
  // Ownership of r passes to SQLite, which frees it with sqlite3_free, so it must not be freed or
  // used here afterwards.
  sqlite3_result_text(ctx, r, n, sqlite3_free);
}

// Orders by byte length first and by content only among equals, so "w9-1" sorts before "w10-1".
// The result is 0 only for identical strings, which keeps the order consistent.
static int collate_len(void *a, int n1, const void *s1, int n2, const void *s2) {
  (void)a;
  if (n1 != n2) return n1 - n2;
  return memcmp(s1, s2, n1);
}

// Fills two tables and queries them in sequence. The statements build on each other: the raise,
// the deletion and each created table change what later queries print, so moving one changes the
// output.
static void memory_database(sqlite3 *db) {
  run(db, "CREATE TABLE dept(id INTEGER PRIMARY KEY, name TEXT)");
  run(db, "CREATE TABLE emp(id INTEGER PRIMARY KEY, name TEXT, dept INT, salary REAL, hired TEXT)");
  run(db, "INSERT INTO dept VALUES(1,'eng'),(2,'sales'),(3,'ops')");
  sqlite3_stmt *st;
  sqlite3_prepare_v2(db, "INSERT INTO emp(name,dept,salary,hired) VALUES(?,?,?,?)", -1, &st, 0);
  for (int i = 0; i < 200; i++) {
    char name[32];
    // 37 and 200 share no factor, so the 200 names are all different but not in id order: i = 1
    // gives emp037 and i = 6 gives emp022.
    snprintf(name, sizeof name, "emp%03d", (i * 37) % 200);
    // SQLITE_TRANSIENT makes SQLite copy the text, as name lives only for this pass.
    sqlite3_bind_text(st, 1, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, i % 3 + 1);
    // The remainder is taken before the division: i = 1 gives 2919 / 3.0 = 973, a salary of 1973.
    sqlite3_bind_double(st, 3, 1000.0 + (i * 7919) % 5000 / 3.0);
    char d[16];
    snprintf(d, sizeof d, "2020-%02d-%02d", i % 12 + 1, i % 28 + 1);
    sqlite3_bind_text(st, 4, d, -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    // A statement must be reset before it can be bound and stepped again.
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  run(db, "SELECT d.name, count(*), round(avg(e.salary),3), min(e.salary), max(e.name) FROM emp e JOIN dept d ON e.dept=d.id GROUP BY d.name ORDER BY 2 DESC, 1");
  run(db, "SELECT name, salary FROM emp ORDER BY salary DESC, name LIMIT 7");
  // Ids run from 1 to 200, so this picks the six rows 1, 38, 75, 112, 149 and 186.
  run(db, "SELECT printf('%5.2f|%-8s|%08x|%e|%g|%lld', salary, name, id*12345, salary*1e10, salary/7, id*100000000000) FROM emp WHERE id % 37 = 1");
  run(db, "CREATE INDEX ix ON emp(name)");
  run(db, "SELECT * FROM emp WHERE name BETWEEN 'emp050' AND 'emp055' ORDER BY name");
  run(db, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<20) SELECT group_concat(x*x, ','), sum(x), total(x)/3 FROM c");
  run(db, "SELECT strftime('%Y-%m-%d %H:%M', '2021-03-04 05:06:07', '+1 month'), julianday('2000-01-01'), date('2020-02-29','+1 year')");
  run(db, "SELECT upper('héllo'), length('héllo'), substr('abcdef',2,3), replace('a-b-c','-','+'), instr('hello','ll'), hex('AB'), quote('it''s')");
  run(db, "SELECT 1/3.0, 10/3, -7%3, 1e308*10, cast('12abc' as integer), cast(3.99 as int), 0x7fffffffffffffff + 0, abs(-9223372036854775807)");
  run(db, "SELECT typeof(1), typeof(1.5), typeof('x'), typeof(NULL), typeof(x'00'), coalesce(NULL, NULL, 3), nullif(2,2), iif(1<2,'y','n')");
  run(db, "SELECT hired, count(*) OVER (PARTITION BY dept ORDER BY id ROWS 2 PRECEDING), row_number() OVER (ORDER BY salary) FROM emp WHERE id < 8 ORDER BY id");
  run(db, "SELECT dept, name FROM emp e1 WHERE salary = (SELECT max(salary) FROM emp e2 WHERE e2.dept = e1.dept) ORDER BY dept");
  run(db, "UPDATE emp SET salary = salary * 1.1 WHERE dept = 2");
  // Leaves 150 rows for the count that follows.
  run(db, "DELETE FROM emp WHERE id > 150");
  run(db, "SELECT count(*), sum(salary) FROM emp");
  run(db, "SELECT json_object('a', 1, 'b', json_array(1,2,'x')), json_extract('{\"k\":[1,{\"z\":5}]}', '$.k[1].z')");
  run(db, "CREATE VIRTUAL TABLE ft USING fts5(body)");
  run(db, "INSERT INTO ft VALUES('the quick brown fox'),('jumps over the lazy dog'),('quick quick')");
  run(db, "SELECT body FROM ft WHERE ft MATCH 'quick' ORDER BY rank");
  run(db, "SELECT randomblob(0) IS NOT NULL, zeroblob(4), length(zeroblob(100)), likely(1), unicode('Ж'), char(1046)");
  run(db, "SELECT name FROM emp WHERE name LIKE 'emp1_5' OR name GLOB 'emp0[0-1]*' ORDER BY 1");
  // Creating a table is transactional too, so after the rollback the count is 0.
  run(db, "BEGIN; CREATE TABLE t(a); INSERT INTO t VALUES(1); ROLLBACK; SELECT count(*) FROM sqlite_master WHERE name='t'");
  // SQLite groups compound operators from left to right: {1,2} intersected with {2}, less {3},
  // leaves 2.
  run(db, "SELECT 1 UNION SELECT 2 INTERSECT SELECT 2 EXCEPT SELECT 3");
  run(db, "SELECT total_changes(), sqlite_version() IS NOT NULL");
  // There is no such table, so this takes the error branch of run.
  run(db, "SELECT bogus FROM nowhere");
  run(db, "PRAGMA integrity_check");
  run(db, "SELECT sum(value) FROM (WITH RECURSIVE g(value) AS (SELECT 1 UNION ALL SELECT value+1 FROM g WHERE value<1000) SELECT value FROM g)");
}

// Runs the in-memory part, then the file part on a new connection. Only a failed open gives exit
// status 1; SQL errors show in the output alone, so a caller has to compare the text.
int main(int argc, char **argv) {
  sqlite3 *db;
  // Without buffering, output already printed is not lost if a later call ends the process.
  setvbuf(stdout, 0, _IONBF, 0);
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) return 1;
  printf("version %s\n", sqlite3_libversion());
  memory_database(db);
  sqlite3_close(db);

  char path[512];
  snprintf(path, sizeof path, "%s/test.db", argc > 1 ? argv[1] : ".");
  // A database left by an earlier run would make CREATE TABLE fail; if there is none, the failed
  // removal does not matter.
  remove(path);
  if (sqlite3_open(path, &db) != SQLITE_OK) return 1;
  // Functions and collations belong to a connection, so both are registered on this handle before
  // the query that uses rev and bylen.
  sqlite3_create_function(db, "rev", 1, SQLITE_UTF8, 0, sq_rev, 0, 0);
  sqlite3_create_collation(db, "bylen", SQLITE_UTF8, 0, collate_len);
  // The journal mode cannot switch to WAL inside a transaction, so this precedes BEGIN.
  run(db, "PRAGMA journal_mode=WAL");
  run(db, "CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT, c REAL, d BLOB)");
  // One transaction covers all 20000 inserts, which would otherwise each commit on their own.
  run(db, "BEGIN");
  sqlite3_stmt *st;
  sqlite3_prepare_v2(db, "INSERT INTO t(b,c,d) VALUES(?1, ?2, ?3)", -1, &st, 0);
  unsigned x = 12345;
  for (int i = 0; i < 20000; i++) {
    // Unsigned arithmetic wraps modulo 2^32, so each run yields the same sequence and the same
    // rows.
    x = x * 1103515245u + 12345u;
    char buf[64];
    // The shift drops the low bits, which repeat quickly in such a generator. The longest text,
    // such as "w99999-16", has 9 characters, so len stays within buf.
    int len = snprintf(buf, sizeof buf, "w%u-%d", (x >> 8) % 100000, i % 17);
    sqlite3_bind_text(st, 1, buf, len, SQLITE_TRANSIENT);
    // The subtraction wraps for remainders below 100000, and the cast to int makes it negative
    // again: remainder 0 gives -100000 / 128 = -781.25. The division by 128 is exact in binary.
    sqlite3_bind_double(st, 2, (double)(int)(x % 200001 - 100000) / 128.0);
    unsigned char blob[8];
    for (int k = 0; k < 8; k++) blob[k] = (unsigned char)(x >> (k * 3));
    // Lengths cycle from 1 to 8, so blobs of differing size share their leading bytes with the
    // generator state.
    sqlite3_bind_blob(st, 3, blob, 1 + i % 8, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) printf("step failed\n");
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  run(db, "COMMIT");
  run(db, "CREATE INDEX tb ON t(b); CREATE INDEX tc ON t(c DESC)");
  run(db, "ANALYZE");
  run(db, "SELECT count(*), sum(c), avg(length(d)), max(b), min(c), hex(max(d)) FROM t");
  run(db, "SELECT b, c, hex(d) FROM t ORDER BY c DESC, b LIMIT 5 OFFSET 100");
  // 20000 is 17 * 1176 + 8, so the groups have 1176 or 1177 rows and all 17 pass the HAVING test.
  run(db, "SELECT a % 17 AS k, count(*), printf('%.3f', sum(c)), group_concat(DISTINCT length(d)) FROM t GROUP BY k HAVING count(*) > 1170 ORDER BY k");
  run(db, "SELECT rev(b), b COLLATE bylen FROM t WHERE a < 8 ORDER BY 2 COLLATE bylen, 1");
  run(db, "SELECT sqrt(2), pow(2, 0.5), exp(1), ln(10), log10(1000), log2(1024), sin(1), atan2(1,2), ceil(-1.5), floor(-1.5), trunc(2.7), pi(), degrees(pi()), mod(10.5, 3)");
  run(db, "SELECT median(c), percentile(c, 90), percentile_cont(c, 0.25) FROM t WHERE a <= 1000");
  run(db, "SELECT soundex('Robert'), soundex('Tymczak')");
  run(db, "CREATE VIRTUAL TABLE ft USING fts5(title, body, tokenize='porter')");
  run(db, "INSERT INTO ft VALUES('Running dogs','the quick brown foxes jumped over lazy dogs'),('Cats','cats are running faster than the dogs'),('Nothing','nothing to see here')");
  run(db, "SELECT title, highlight(ft, 1, '[', ']'), round(bm25(ft), 4) FROM ft WHERE ft MATCH 'run* OR dog' ORDER BY bm25(ft)");
  run(db, "SELECT snippet(ft, 1, '<', '>', '...', 3) FROM ft WHERE ft MATCH 'quick'");
  run(db, "CREATE VIRTUAL TABLE f4 USING fts4(content)");
  run(db, "INSERT INTO f4 VALUES('alpha beta gamma'),('beta delta'),('epsilon')");
  run(db, "SELECT rowid, content, offsets(f4) FROM f4 WHERE f4 MATCH 'beta'");
  run(db, "CREATE VIRTUAL TABLE rt USING rtree(id, x0, x1, y0, y1)");
  run(db, "INSERT INTO rt VALUES(1, 0, 10, 0, 10), (2, 5, 15, 5, 15), (3, 20, 30, 20, 30), (4, -5, 1, -5, 1)");
  // Asks which boxes contain the point (6, 6): 1 and 2 overlap there, while 3 starts at 20 and 4
  // ends at 1.
  run(db, "SELECT id FROM rt WHERE x0 <= 6 AND x1 >= 6 AND y0 <= 6 AND y1 >= 6 ORDER BY id");
  run(db, "SELECT geopoly_area(geopoly_regular(0, 0, 10, 6)), geopoly_contains_point('[[0,0],[1,0],[1,1],[0,1],[0,0]]', 0.5, 0.5)");
  run(db, "SELECT json_group_array(a) FROM (SELECT a FROM t WHERE a < 6)");
  run(db, "SELECT key, value, type FROM json_each('{\"a\":1,\"b\":[1,2.5,\"x\"],\"c\":null,\"d\":{\"e\":true}}')");
  run(db, "SELECT json_patch('{\"a\":1,\"b\":2}', '{\"b\":null,\"c\":3}'), json_valid('{x'), json('[1, 2 ,3]'), jsonb('[1]') IS NOT NULL, json_insert('[1,2]', '$[#]', 99)");
  run(db, "SELECT printf('%d|%5d|%-5d|%05d|%x|%X|%o|%c|%s|%.3s|%q|%Q|%w|%%|%e|%.10g|%g|%f|%!.20g|%,d|%z', 42, -42, 42, 42, 255, 255, 8, 'A', 'str', 'abcdef', 'it''s', NULL, 'a\"b', 12345.678, 1.0/3, 1e100, -0.0, 0.1, 1234567, 'zz')");
  // In SQLite an integer result that overflows becomes a real, and division by zero gives NULL
  // rather than an error.
  run(db, "SELECT 9223372036854775807 + 1, -9223372036854775808 - 1, 9223372036854775807 * 2, 5 / 0, 5 % 0, -9223372036854775808 / -1, 1 << 63, -1 >> 1, ~0, 0.1 + 0.2, 1e-320, 2.5e-308 * 1e-10");
  run(db, "SELECT cast(1e19 as integer), cast(-1e19 as integer), cast('  12.5e2 ' as real), cast(x'41' as text), cast(18446744073709551615 as text), round(2.5), round(-2.5), round(1.23456789, 5)");
  run(db, "SELECT datetime(1700000000, 'unixepoch'), strftime('%j %W %w %s', '2024-12-31'), date('now') IS NOT NULL, timediff('2024-03-01', '2024-02-01'), unixepoch('2000-01-01 00:00:00')");
  // x runs from 1 to 8, so ntile(3) makes groups of 3, 3 and 2. The RANGE sum covers values from x
  // - 2 to x: for 5 it is 3 + 4 + 5 = 12.
  run(db, "SELECT x, ntile(3) OVER w, lag(x) OVER w, lead(x, 2, -1) OVER w, sum(x) OVER (ORDER BY x RANGE BETWEEN 2 PRECEDING AND CURRENT ROW), cume_dist() OVER w, percent_rank() OVER w FROM (WITH RECURSIVE g(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM g WHERE x<8) SELECT x FROM g) WINDOW w AS (ORDER BY x)");
  run(db, "CREATE TABLE p(id INTEGER PRIMARY KEY, name TEXT UNIQUE); CREATE TABLE c(id INTEGER PRIMARY KEY, pid INT REFERENCES p(id) ON DELETE CASCADE, v)");
  // Foreign keys must be on before the DELETE for the cascade to work: removing parent 1 takes 'a'
  // and 'b' with it and leaves 'c'. The setting stays on for this connection.
  run(db, "PRAGMA foreign_keys=ON; INSERT INTO p VALUES(1,'x'),(2,'y'); INSERT INTO c(pid,v) VALUES(1,'a'),(1,'b'),(2,'c'); DELETE FROM p WHERE id=1; SELECT * FROM c");
  // Row 2 already holds 'y', so the UNIQUE constraint rejects this and id 3 stays free for the
  // next statement.
  run(db, "INSERT INTO p VALUES(3, 'y')");
  // The name 'z' is new, so no conflict arises and RETURNING shows the row as inserted, with id 3.
  run(db, "INSERT INTO p VALUES(3, 'z') ON CONFLICT(name) DO UPDATE SET id = id + 100 RETURNING *");
  // The trigger runs after the parent row exists, so the child it adds with pid 7 satisfies the
  // foreign key.
  run(db, "CREATE TRIGGER tr AFTER INSERT ON p BEGIN INSERT INTO c(pid, v) VALUES(new.id, 'trig:' || new.name); END; INSERT INTO p VALUES(7, 'w'); SELECT * FROM c ORDER BY id");
  // count(c.id) skips the NULLs of the left join, so a parent without children shows 0, where
  // count(*) would show 1.
  run(db, "CREATE VIEW v AS SELECT p.name, count(c.id) n FROM p LEFT JOIN c ON c.pid = p.id GROUP BY p.id; SELECT * FROM v ORDER BY name");
  run(db, "SELECT * FROM p FULL OUTER JOIN c ON c.pid = p.id ORDER BY p.id, c.id");
  run(db, "SELECT name FROM sqlite_schema ORDER BY name");
  run(db, "SELECT name, ncell FROM dbstat WHERE name = 't' LIMIT 1");
  // Of the ids 1 to 20000, 6666 are multiples of 3, so 13334 rows remain for the count below.
  run(db, "UPDATE t SET c = c * 2 WHERE a IN (SELECT a FROM t ORDER BY c LIMIT 10); DELETE FROM t WHERE a % 3 = 0");
  run(db, "SELECT count(*), total(c) FROM t");
  run(db, "VACUUM");
  run(db, "PRAGMA integrity_check");
  run(db, "PRAGMA wal_checkpoint(TRUNCATE)");
  run(db, "SELECT sql FROM sqlite_master WHERE sql LIKE '%INDEX%' ORDER BY 1");
  run(db, "EXPLAIN QUERY PLAN SELECT * FROM t WHERE b = 'x' AND c > 3");
  // %q doubles the quote, giving a''b, and %Q turns a null pointer into NULL without quotes. The
  // string comes from SQLite's allocator and is released with sqlite3_free.
  char *m = sqlite3_mprintf("%s %d %lld %.4f %q %Q %c %5.1e %p", "mp", -7, (sqlite3_int64)1 << 40, 3.14159265, "a'b", (char *)0, 'Z', 1234.5, (void *)0);
  printf("%s\n", m);
  sqlite3_free(m);
  char sbuf[32];
  // Unlike snprintf, the size comes before the buffer. Precision 3 cuts the text to "abc" and
  // width 6 pads 99; the 23 characters fit in sbuf.
  sqlite3_snprintf(sizeof sbuf, sbuf, "%.*s|%*d|%llx", 3, "abcdef", 6, 99, (sqlite3_uint64)0xdeadbeefcafeULL);
  printf("%s\n", sbuf);
  // Both comparisons return 0 on a match, so this prints two zeros.
  printf("%d %d %s\n", sqlite3_strglob("a*c", "abbbc"), sqlite3_stricmp("HeLLo", "hello"), sqlite3_sourceid() ? "src" : "none");
  sqlite3_close(db);
  return 0;
}
