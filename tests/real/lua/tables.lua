-- Tables: table.sort of 100,000 elements, the table library, length and growth.
math.randomseed(42)
local N = 100000
local t = {}
for i = 1, N do t[i] = math.random(1, 1000000) end
local copy = table.move(t, 1, N, 1, {})
table.sort(t)
local ok = true
for i = 2, N do if t[i - 1] > t[i] then ok = false end end
local sum = 0
for i = 1, N do sum = sum + t[i] end
local sum2 = 0
for i = 1, N do sum2 = sum2 + copy[i] end
print("sorted", ok, #t, sum == sum2, t[1] <= t[N])

-- Sorting with a comparator, of strings, and of records.
table.sort(copy, function(a, b) return a > b end)
ok = true
for i = 2, N do if copy[i - 1] < copy[i] then ok = false end end
print("descending", ok, copy[1] == t[N], copy[N] == t[1])
local names = {}
for i = 1, 5000 do names[i] = string.format("n%05d", (i * 7919) % 5000) end
table.sort(names)
print("strings", names[1], names[2], names[5000])
local records = {}
for i = 1, 2000 do records[i] = {key = (i * 37) % 101, id = i} end
table.sort(records, function(a, b) if a.key ~= b.key then return a.key < b.key end return a.id < b.id end)
print("records", records[1].key, records[1].id, records[2000].key, records[2000].id)
print("bad order", pcall(table.sort, {3, 1, 2, 5, 4, 7, 6, 9, 8, 10, 12, 11}, function(a, b) return true end))

-- The rest of the table library.
local l = {"a", "b", "c"}
table.insert(l, "d"); table.insert(l, 1, "z")
print("insert", table.concat(l, ","), #l)
print("remove", table.remove(l), table.remove(l, 1), table.concat(l, ","))
print("concat", table.concat({1, 2.5, "x"}, "-"), table.concat({}, ","), table.concat({1, 2, 3}, "", 2, 3))
print("move", table.concat(table.move({1, 2, 3, 4, 5}, 2, 4, 1), ","))
print("unpack", table.unpack({1, 2, nil, 4}, 1, 4))
print("pack", table.pack(1, nil, 3).n)
print("concat error", pcall(table.concat, {1, {}, 3}))

-- Growth of the array and hash parts, and border lengths.
local big = {}
for i = 1, 200000 do big[i] = i end
for i = 1, 100000 do big[i] = nil end
local h = {}
for i = 1, 50000 do h["k" .. i] = i end
local hc = 0
for k, v in pairs(h) do hc = hc + v end
for i = 1, 50000, 2 do h["k" .. i] = nil end
local left = 0
for _ in pairs(h) do left = left + 1 end
print("growth", #big == 200000 or #big == 0, hc, left)
local mixed = {1, 2, 3, [10] = 10, x = "x", [1.5] = "f", [2^53] = "big"}
print("keys", mixed[1], mixed[10], mixed.x, mixed[1.5], mixed[2^53], mixed[3.0], rawlen(mixed) >= 3)
print("float keys", ({[1] = "int"})[1.0], next({}), type(next({1})))

-- A matrix product and a sieve.
local function matrix(n, f)
  local m = {}
  for i = 1, n do m[i] = {} for j = 1, n do m[i][j] = f(i, j) end end
  return m
end
local a = matrix(60, function(i, j) return (i + j) % 7 end)
local b = matrix(60, function(i, j) return (i * j) % 5 - 2 end)
local c = matrix(60, function() return 0 end)
for i = 1, 60 do for j = 1, 60 do
  local s = 0
  for k = 1, 60 do s = s + a[i][k] * b[k][j] end
  c[i][j] = s
end end
local trace = 0
for i = 1, 60 do trace = trace + c[i][i] end
print("matrix", trace, c[1][1], c[60][60])
local sieve, primes = {}, 0
for i = 2, 100000 do
  if not sieve[i] then primes = primes + 1; for j = i * i, 100000, i do sieve[j] = true end end
end
print("primes", primes)
