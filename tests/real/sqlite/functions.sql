-- printf() and the formatting of reals, JSON, patterns, strings, dates and
-- integer arithmetic that overflows into reals.
SELECT printf('%d|%5d|%-5d|%05d|%+d|%x|%X|%o|%c', 42, 42, 42, 42, 42, 255, 255, 8, 'zebra');
SELECT printf('%s|%10s|%-10s|%.3s|%q|%Q|%w', 'abc', 'right', 'left', 'truncate', 'it''s', NULL, 'a"b');
SELECT printf('%f|%.2f|%10.4f|%e|%.3e|%g|%g|%g', 3.14159265358979, 2.675, -1.5, 12345.678, 0.000123456, 100000.0, 1e20, 1.5e-7);
SELECT printf('%,d|%lld|%llx|%!.20g|%.0f|%5.1f%%', 1234567890, 9223372036854775807, -1, 0.1, 2.5, 99.95);
SELECT 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 1e300 * 10, -1e300 * 1e10, 1e-320, 123456789012345678.0;
SELECT 3.0, 3.5e0, 1e15, 1e16, 123.456e3, -0.0, 5e-324, 1.7976931348623157e308;
SELECT round(2.5), round(-2.5), round(1.005, 2), round(123.456, -1), round(1e17 + 0.5);
SELECT CAST('12.5abc' AS REAL), CAST('0x1F' AS INTEGER), CAST(' 42 ' AS INTEGER), CAST(4.9 AS INTEGER),
       CAST(-4.9 AS INTEGER), CAST(1e30 AS INTEGER), CAST('1e3' AS INTEGER), 0x7fffffffffffffff;
SELECT 5 / 2, -5 / 2, 5 % 3, -5 % 3, 5.0 % 3, 7 / 0, 7 % 0, 7.0 / 0, 1 << 62, 1 << 63, 1 << 64, -1 >> 1, ~5;

-- Integer overflow into reals.
SELECT 9223372036854775807 + 1, -9223372036854775808 - 1, 9223372036854775807 * 2,
       4611686018427387904 * 2, -9223372036854775808 / -1, typeof(9223372036854775807 + 0);
SELECT sum(x), typeof(sum(x)) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1);
SELECT total(x), avg(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 9223372036854775807);
SELECT abs(-9223372036854775808);
SELECT abs(-9223372036854775807), 9223372036854775808, -9223372036854775808, typeof(9223372036854775808);
SELECT max(1, 2.5, '3'), min(x'00', 'a', 1), typeof(1 + '1'), 1 = 1.0, '1' = 1, 'abc' < 'abd', NULL = NULL, NULL IS NULL;

-- JSON.
SELECT json('{"b": [1, 2.5, "x", null, true], "a": {"c": -0.0}}');
SELECT json_object('name', 'Ada', 'age', 36, 'tags', json_array('x', 1, 2.5e10)),
       json_array(1, NULL, 'two', json('[3]'));
SELECT json_extract('{"a": {"b": [10, 20, {"c": "deep"}]}}', '$.a.b[2].c', '$.a.b[1]'),
       '{"a": [1, 2, 3]}' -> '$.a', '{"a": [1, 2, 3]}' ->> '$.a[1]', '[4, 5]' -> 1;
SELECT key, value, type, path FROM json_each('{"x": 1, "y": [2, 3], "z": {"w": null}}');
SELECT fullkey, atom FROM json_tree('{"a": [1, {"b": 2}]}') WHERE atom IS NOT NULL;
SELECT json_set('{"a": 1}', '$.b', 2, '$.a', 'one'), json_remove('[1, 2, 3]', '$[1]'),
       json_insert('{}', '$.k', json_array()), json_replace('{"a": 1}', '$.a', 1.25),
       json_patch('{"a": 1, "b": 2}', '{"b": null, "c": 3}');
SELECT json_type('{"a": 1.5}', '$.a'), json_valid('{"a":}'), json_array_length('[1, [2, 3], 4]'),
       json_quote('say "hi"'), json_group_array(x), json_group_object(x, x * x)
  FROM (SELECT 1 AS x UNION ALL SELECT 2 UNION ALL SELECT 3);
SELECT json('[1, 2');
SELECT json('{"big": 123456789012345678901234567890, "small": 1e-400, "n": -9223372036854775808}');

-- LIKE and GLOB.
SELECT 'Hello' LIKE 'h%', 'Hello' LIKE 'H_llo', 'Hello' LIKE '%l%o', 'a%b' LIKE 'a\%b' ESCAPE '\',
       'abc' LIKE 'ABC', 'Straße' LIKE 'STRASSE', 'ÄBC' LIKE 'äbc';
SELECT 'Hello' GLOB 'H*', 'Hello' GLOB 'h*', 'file.txt' GLOB '*.[tc]x[t]', 'a1' GLOB '[a-z][0-9]',
       'x' GLOB '[^x]', 'ab?' GLOB 'ab[?]', '' GLOB '*';
CREATE TABLE word (w TEXT);
INSERT INTO word VALUES ('apple'), ('Apricot'), ('banana'), ('grape'), ('grapefruit'), ('kiwi'), ('APEX');
SELECT group_concat(w, ' ') FROM word WHERE w LIKE 'ap%';
SELECT group_concat(w, ' ') FROM word WHERE w GLOB '*ap*' OR w GLOB '?i*';

-- Strings.
SELECT length('héllo'), octet_length('héllo'), upper('héllo wörld'), lower('ÀBC Def'), hex('hé'),
       unicode('é'), char(72, 105, 0x263A), quote('a''b'), quote(x'00ff'), quote(1.5), quote(NULL);
SELECT substr('abcdefgh', 3), substr('abcdefgh', 3, 2), substr('abcdefgh', -3), substr('abcdefgh', -3, 2),
       substr('abc', 0, 2), substr('héllo', 2, 3), instr('hello world', 'o w'), instr('abc', 'z');
SELECT replace('a-b-c-d', '-', '+-'), trim('  x  '), ltrim('xxaxx', 'x'), rtrim('xxaxx', 'x'),
       '[' || trim('-=-pad-=-', '=-') || ']', reverse_is_missing FROM (SELECT 1 AS reverse_is_missing);
SELECT concat('a', NULL, 1, 2.5), concat_ws('-', 'x', NULL, 'y'), format('%08.3f', 3.14159),
       likely(1), unlikely(0), coalesce(NULL, NULL, 'third'), nullif(1, 1), ifnull(NULL, 'y'),
       iif(1 > 2, 'yes', 'no');
SELECT typeof(randomblob(8)), length(randomblob(100)), typeof(random()), length(zeroblob(5)), hex(zeroblob(2));
SELECT upper(hex(cast('ABC' AS BLOB))), cast(x'414243' AS TEXT), x'00' = zeroblob(1);

-- Dates and times.
SELECT date('2024-02-29', '+1 year'), date('2023-01-31', '+1 month'), date('2000-03-01', '-1 day'),
       datetime('2024-06-15 13:45:30', '+90 minutes'), time('12:00:00', '-13 hours');
SELECT julianday('2000-01-01 12:00:00'), julianday('1970-01-01'), strftime('%s', '2024-01-01 00:00:00'),
       strftime('%Y-%m-%d %H:%M:%f %j %w %W', '2024-12-31 23:59:59.123');
SELECT datetime(1700000000, 'unixepoch'), date(0, 'unixepoch'), datetime(2460000.25),
       date('2024-05-15', 'start of month', '+1 month', '-1 day'), date('2024-05-15', 'weekday 0'),
       unixepoch('2038-01-19 03:14:08'), timediff('2024-03-01', '2024-02-01');
SELECT strftime('%H:%M', '2024-01-01 25:00'), date('2024-13-01'), date('not a date'), typeof(date('now')),
       julianday('now') > 2460000, date('now') = date(julianday('now'));
