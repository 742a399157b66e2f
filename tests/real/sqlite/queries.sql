-- Recursive common table expressions, window functions, views and triggers.
WITH RECURSIVE fib(n, a, b) AS (SELECT 1, 0, 1 UNION ALL SELECT n + 1, b, a + b FROM fib WHERE n < 92)
SELECT n, a FROM fib WHERE n % 10 = 1 OR n >= 90;

-- A tree walked depth first.
CREATE TABLE node (id INTEGER PRIMARY KEY, parent INTEGER, name TEXT);
INSERT INTO node VALUES (1, NULL, 'root'), (2, 1, 'a'), (3, 1, 'b'), (4, 2, 'a1'),
  (5, 2, 'a2'), (6, 3, 'b1'), (7, 6, 'b1x'), (8, 4, 'a1x');
WITH RECURSIVE walk(id, depth, path) AS (
  SELECT id, 0, name FROM node WHERE parent IS NULL
  UNION ALL
  SELECT n.id, w.depth + 1, w.path || '/' || n.name FROM node n JOIN walk w ON n.parent = w.id
  ORDER BY 2 DESC)
SELECT substr('        ', 1, depth * 2) || path FROM walk;

-- The Mandelbrot set in characters: floating arithmetic in a recursive query.
WITH RECURSIVE
  xaxis(x) AS (VALUES(-2.0) UNION ALL SELECT x + 0.05 FROM xaxis WHERE x < 1.2),
  yaxis(y) AS (VALUES(-1.0) UNION ALL SELECT y + 0.1 FROM yaxis WHERE y < 1.0),
  m(iter, cx, cy, x, y) AS (
    SELECT 0, x, y, 0.0, 0.0 FROM xaxis, yaxis
    UNION ALL
    SELECT iter + 1, cx, cy, x * x - y * y + cx, 2.0 * x * y + cy FROM m
     WHERE (x * x + y * y) < 4.0 AND iter < 28),
  m2(iter, cx, cy) AS (SELECT max(iter), cx, cy FROM m GROUP BY cx, cy),
  a(t) AS (SELECT group_concat(substr(' .+*#', 1 + min(iter / 7, 4), 1), '')
           FROM m2 GROUP BY cy)
SELECT group_concat(rtrim(t), x'0a') FROM a;

-- Window functions.
CREATE TABLE sale (day INTEGER, region TEXT, amount INTEGER);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 24)
INSERT INTO sale SELECT (i + 1) / 2, CASE i % 3 WHEN 0 THEN 'north' WHEN 1 THEN 'south' ELSE 'east' END,
  (i * 37) % 101 FROM n;
SELECT day, region, amount,
       row_number() OVER (PARTITION BY region ORDER BY day),
       rank() OVER (ORDER BY amount DESC),
       dense_rank() OVER (ORDER BY amount / 20 DESC),
       sum(amount) OVER (PARTITION BY region ORDER BY day ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW),
       lag(amount, 1, -1) OVER (ORDER BY day, region),
       lead(region) OVER (ORDER BY day, region),
       ntile(4) OVER (ORDER BY day, region)
  FROM sale ORDER BY day, region;
SELECT region, day, avg(amount) OVER w, min(amount) OVER w, max(amount) OVER w,
       first_value(amount) OVER w, last_value(amount) OVER w, count(*) OVER w
  FROM sale WINDOW w AS (PARTITION BY region ORDER BY day ROWS BETWEEN 1 PRECEDING AND 1 FOLLOWING)
  ORDER BY region, day LIMIT 10;
SELECT day, sum(amount) OVER (ORDER BY day RANGE BETWEEN 2 PRECEDING AND CURRENT ROW),
       percent_rank() OVER (ORDER BY day), cume_dist() OVER (ORDER BY day),
       group_concat(region, '+') OVER (ORDER BY day GROUPS BETWEEN CURRENT ROW AND 1 FOLLOWING)
  FROM sale WHERE region = 'north' ORDER BY day;

-- Views, triggers, compound selects.
CREATE VIEW totals AS SELECT region, sum(amount) AS total, count(*) AS n FROM sale GROUP BY region;
CREATE TABLE log (what TEXT);
CREATE TRIGGER sale_insert AFTER INSERT ON sale BEGIN
  INSERT INTO log VALUES ('insert ' || new.region || ' ' || new.amount);
END;
CREATE TRIGGER sale_delete BEFORE DELETE ON sale WHEN old.amount > 90 BEGIN
  SELECT RAISE(ABORT, 'large sales stay');
END;
INSERT INTO sale VALUES (13, 'west', 5), (13, 'west', 7);
SELECT * FROM totals ORDER BY total DESC;
DELETE FROM sale WHERE amount > 80;
SELECT what FROM log ORDER BY rowid;
SELECT region FROM sale WHERE amount < 10 UNION SELECT 'z' || region FROM sale WHERE amount > 95
  EXCEPT SELECT 'south' INTERSECT SELECT region FROM sale ORDER BY 1;
SELECT count(*), sum(amount) FROM (SELECT amount FROM sale UNION ALL SELECT amount FROM sale);
SELECT region, amount FROM sale WHERE (region, amount) IN (SELECT region, max(amount) FROM sale GROUP BY region)
  ORDER BY region;

-- A generated series joined with itself: a multiplication table of primes.
WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 60),
  p(i) AS (SELECT i FROM n WHERE NOT EXISTS (SELECT 1 FROM n d WHERE d.i < n.i AND n.i % d.i = 0))
SELECT group_concat(i, ' ') FROM p;
