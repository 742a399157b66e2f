-- Closures and upvalues, varargs, goto, recursion and tail calls.
local function counter(start)
  local n = start
  return function(step) n = n + (step or 1); return n end,
         function() return n end
end
local inc, get = counter(10)
inc(); inc(5)
print("counter", get(), inc(-20))

-- Each iteration has a fresh local; closures made in a loop keep their own.
local fs = {}
for i = 1, 5 do fs[i] = function() return i * i end end
local shared = {}
local j = 0
while j < 3 do j = j + 1; local k = j; shared[j] = function() k = k + 100; return k end end
print("loop closures", fs[1](), fs[3](), fs[5](), shared[1](), shared[1](), shared[2]())

-- Upvalues shared between closures, and closed when their block ends.
local function pair()
  local v = 0
  local function set(x) v = x end
  local function read() return v end
  return set, read
end
local set, read = pair()
set("shared"); print("pair", read())

-- Varargs.
local function count(...) return select("#", ...), ... end
print("varargs", count(1, nil, 3, nil))
print("select", select(2, "a", "b", "c"), select(-1, "a", "b", "c"))
local function pack2(...) local t = table.pack(...); return t.n, t[1], t[t.n] end
print("pack", pack2("x", "y", "z"))
print("unpack", table.unpack({1, 2, 3, 4}, 2, 3))

-- Recursion, mutual recursion and proper tail calls.
local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
print("fib", fib(24))
local is_even, is_odd
function is_even(n) if n == 0 then return true end return is_odd(n - 1) end
function is_odd(n) if n == 0 then return false end return is_even(n - 1) end
print("tail calls", is_even(1000000), is_odd(77777))
local function sum_to(n, acc) if n == 0 then return acc end return sum_to(n - 1, acc + n) end
print("tail sum", sum_to(2000000, 0))

-- goto: loops built by hand, continue, and nested breaks.
local out = {}
for i = 1, 10 do
  if i % 3 == 0 then goto continue end
  out[#out + 1] = i
  ::continue::
end
print("goto continue", table.concat(out, ","))
do
  local i, found = 1, nil
  ::top::
  for x = 1, 9 do
    for y = 1, 9 do
      if x * y == 42 and x > i then found = x .. "x" .. y; goto done end
    end
  end
  i = i + 1
  if i < 3 then goto top end
  ::done::
  print("goto out", found)
end

-- Functions as values, higher-order functions, memoisation.
local function map(f, t) local r = {} for i, v in ipairs(t) do r[i] = f(v) end return r end
local function compose(f, g) return function(...) return f(g(...)) end end
local sq = function(x) return x * x end
print("map", table.concat(map(compose(tostring, sq), {1, 2, 3, 4}), " "))
local memo = setmetatable({}, {__mode = "k"})
local calls = 0
local function slow(n) calls = calls + 1; return n * 2 end
local function cached(n) local v = memo[n] if not v then v = slow(n); memo[n] = v end return v end
cached(4); cached(4); cached(5)
print("memo", calls)

-- Integer and generic for loops, including reversed and float steps.
local s = 0
for i = 10, 1, -3 do s = s * 10 + i end
local f = {}
for x = 0, 1, 0.25 do f[#f + 1] = x end
print("for", s, table.concat(f, " "))
for i = math.maxinteger - 2, math.maxinteger do s = i end
print("for to maxinteger", s)
local keys = {}
for k in pairs({a = 1, b = 2, c = 3, 10, 20}) do keys[#keys + 1] = tostring(k) end
table.sort(keys)
print("pairs", table.concat(keys, " "))

-- Long strings and string building in a loop.
local parts = {}
for i = 1, 1000 do parts[i] = string.char(65 + i % 26) end
local long = table.concat(parts)
print("concat", #long, long:sub(1, 30), long:sub(-5))
local acc = ""
for i = 1, 200 do acc = acc .. i end
print("appended", #acc, acc:sub(100, 120))
