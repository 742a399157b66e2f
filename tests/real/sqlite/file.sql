-- A database file written, closed, reopened and checked.
.open real.db
PRAGMA page_size = 1024;
PRAGMA journal_mode = DELETE;
CREATE TABLE t (id INTEGER PRIMARY KEY, k TEXT UNIQUE, v BLOB, r REAL);
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO t SELECT i, 'key' || (i * 7919 % 5000), CAST(printf('%.*c', i % 300 + 1, 'v') AS BLOB), i / 7.0 FROM n;
COMMIT;
CREATE INDEX t_r ON t(r);
SELECT count(*), sum(length(v)), round(sum(r), 3) FROM t;
PRAGMA page_count;
.open :memory:
SELECT count(*) FROM sqlite_schema;
.print reopened
.open real.db
PRAGMA integrity_check;
SELECT count(*), max(id), min(k), max(k) FROM t;
SELECT id, k, length(v), hex(substr(v, -1)), r FROM t WHERE id IN (1, 2500, 5000) ORDER BY id;
-- Changes that a rollback undoes through the journal.
BEGIN;
DELETE FROM t WHERE id % 2 = 0;
UPDATE t SET k = k || '!' WHERE id < 100;
SELECT count(*) FROM t;
ROLLBACK;
SELECT count(*), count(*) FILTER (WHERE k LIKE '%!') FROM t;
-- Shrinking the file.
DELETE FROM t WHERE id > 1000;
VACUUM;
PRAGMA page_count;
PRAGMA integrity_check;
.open :memory:
.open real.db
SELECT count(*), sum(length(v)) FROM t;
PRAGMA quick_check;
-- A large sort through temporary files.
PRAGMA cache_size = 10;
SELECT count(*), sum(x) FROM (SELECT a.id * b.id AS x FROM t a, t b WHERE b.id <= 40 ORDER BY x DESC, a.k LIMIT 20000);
SELECT group_concat(k) FROM (SELECT k FROM t ORDER BY r DESC LIMIT 5);
