-- Dot-commands and output modes of the SQLite shell, with the extensions
-- it carries (series, decimal, ieee754, sha3, uint, base64, base85).
.headers on
CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT, c REAL, d BLOB);
INSERT INTO t(b, c, d) SELECT 'row' || value, value * 1.5 - 7, zeroblob(value % 3) || x'00ff' FROM generate_series(1, 50);
.mode box
SELECT a, b, c, hex(d) FROM t WHERE a % 7 = 0;
.mode json
SELECT a, b, c FROM t LIMIT 3;
.mode csv
SELECT * FROM t WHERE a < 4;
.mode markdown
SELECT decimal_add('1.000000000000000000001', '2'), decimal_mul('12345678901234567890', '98765432109876543210'), ieee754(2.5), ieee754_mantissa(0.1), sha3('abc', 256) = sha3('abc'), hex(sha3('hello', 384));
.mode line
SELECT 'abc' REGEXP '^a.c$' AS r2, uint_cmp_check FROM (SELECT 1 AS uint_cmp_check);
.mode column
.width 10 -8 12
SELECT b, c, typeof(c) FROM t ORDER BY b COLLATE uint LIMIT 6;
.mode list
.separator |
SELECT base64(x'00112233445566778899'), base85(x'0102030405060708'), base64('AAECAw==') IS NOT NULL;
.schema
.tables
.dump t
.mode qbox
SELECT name, pgsize FROM dbstat LIMIT 2;
.mode tcl
SELECT 'a b', "x""y", NULL;
.nullvalue <null>
.mode insert newt
SELECT a, b, NULL, x'cafe' FROM t LIMIT 2;
.mode table
SELECT format('%08.3f|%-6s|%x|%,d|%q', c, b, a * 4096, a * 1000000, b) FROM t LIMIT 4;
SELECT * FROM bytecode('SELECT 1') LIMIT 3;
.sha3sum
.print done
