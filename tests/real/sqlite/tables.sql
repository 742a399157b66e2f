-- Tables and indexes, a large transaction, joins, grouping and ordering.
CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT NOT NULL, city TEXT, born INTEGER);
CREATE TABLE item (id INTEGER PRIMARY KEY, customer INTEGER REFERENCES customer(id),
                   product TEXT, quantity INTEGER, price REAL);
CREATE UNIQUE INDEX customer_name ON customer(name);
CREATE INDEX item_customer ON item(customer, product);

-- 20,000 rows in one transaction.
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO customer SELECT i, 'customer' || printf('%03d', i),
  CASE i % 5 WHEN 0 THEN 'Oslo' WHEN 1 THEN 'Lima' WHEN 2 THEN 'Pune'
             WHEN 3 THEN 'Turku' ELSE NULL END,
  1940 + (i * 37) % 60 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO item (customer, product, quantity, price)
SELECT 1 + (i * 7919) % 200, 'product' || (i % 37), 1 + (i * 31) % 17,
       round(((i * 2654435761) % 100000) / 100.0, 2) FROM n;
COMMIT;
SELECT count(*), sum(quantity), round(sum(price), 2), min(price), max(price) FROM item;
SELECT count(*) FROM customer WHERE city IS NULL;

-- Joins.
SELECT c.name, count(i.id), sum(i.quantity)
  FROM customer c JOIN item i ON i.customer = c.id
  WHERE c.id BETWEEN 10 AND 14 GROUP BY c.id ORDER BY c.id;
SELECT c.city, count(DISTINCT c.id), count(i.id)
  FROM customer c LEFT JOIN item i ON i.customer = c.id AND i.product = 'product3'
  GROUP BY c.city ORDER BY c.city;
SELECT count(*) FROM customer c WHERE NOT EXISTS
  (SELECT 1 FROM item i WHERE i.customer = c.id AND i.quantity > 16);

-- GROUP BY with HAVING, ORDER BY with LIMIT and OFFSET.
SELECT product, count(*) AS n, sum(quantity) AS q FROM item
  GROUP BY product HAVING q > 4860 ORDER BY q DESC, product LIMIT 5;
SELECT id, price FROM item ORDER BY price DESC, id LIMIT 3 OFFSET 10;
SELECT city, group_concat(name, ',') FROM
  (SELECT * FROM customer WHERE id <= 12 ORDER BY name DESC) GROUP BY city ORDER BY city;

-- Correlated subqueries.
SELECT c.id, (SELECT max(i.price) FROM item i WHERE i.customer = c.id) AS top,
       (SELECT count(*) FROM item i WHERE i.customer = c.id AND i.price >
          (SELECT avg(price) FROM item j WHERE j.customer = c.id)) AS above
  FROM customer c WHERE c.id % 50 = 0 ORDER BY c.id;
SELECT name FROM customer c WHERE born = (SELECT max(born) FROM customer d
  WHERE d.city IS c.city) ORDER BY name LIMIT 6;

-- Changes, constraints and rollback.
UPDATE item SET price = price * 2 WHERE product = 'product0';
SELECT changes(), total_changes() > 20000;
DELETE FROM item WHERE quantity = 17;
SELECT changes();
INSERT INTO customer VALUES (1, 'again', NULL, 0);
INSERT INTO customer (name) VALUES ('customer005');
BEGIN;
DELETE FROM item;
SELECT count(*) FROM item;
ROLLBACK;
SELECT count(*) FROM item;
INSERT INTO customer (name, city) VALUES ('newcomer', 'Oslo') RETURNING id, name;
INSERT INTO customer (id, name) VALUES (3, 'customer003')
  ON CONFLICT(id) DO UPDATE SET city = 'moved' RETURNING id, city;

-- The query planner's use of the indexes.
EXPLAIN QUERY PLAN SELECT * FROM item WHERE customer = 5 AND product = 'product1';
SELECT count(*), sum(quantity) FROM item WHERE customer = 5 AND product > 'product2';
CREATE INDEX item_price ON item(price DESC);
SELECT id FROM item WHERE price BETWEEN 500 AND 500.5 ORDER BY id;
PRAGMA integrity_check;
