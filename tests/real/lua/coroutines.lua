-- Coroutines: generators, passing values both ways, status, errors, wrap and close.
local function gen(n)
  return coroutine.wrap(function()
    for i = 1, n do coroutine.yield(i, i * i) end
    return "end"
  end)
end
local g = gen(3)
print("gen", g()); print("gen", g()); print("gen", g()); print("gen", g())

local co = coroutine.create(function(a, b)
  print("start", a, b)
  local c = coroutine.yield(a + b)
  print("got", c)
  local d, e = coroutine.yield(c * 2)
  print("got", d, e)
  return d + e, "done"
end)
print("resume", coroutine.resume(co, 1, 2))
print("status", coroutine.status(co))
print("resume", coroutine.resume(co, 10))
print("resume", coroutine.resume(co, 3, 4))
print("status", coroutine.status(co))
print("resume dead", coroutine.resume(co))

-- Producer and consumer through a filter.
local function producer()
  return coroutine.create(function()
    for _, w in ipairs({"alpha", "beta", "gamma", "delta"}) do coroutine.yield(w) end
  end)
end
local function filter(source)
  return coroutine.create(function()
    local n = 0
    while true do
      local ok, w = coroutine.resume(source)
      if not w then break end
      n = n + 1
      coroutine.yield(n .. ":" .. w:upper())
    end
  end)
end
local f = filter(producer())
local got = {}
while true do
  local ok, v = coroutine.resume(f)
  if not v then break end
  got[#got + 1] = v
end
print("pipeline", table.concat(got, " "))

-- Errors inside coroutines, and yields across pcall.
local bad = coroutine.create(function() local x = nil; return x.field end)
local ok, msg = coroutine.resume(bad)
print("error", ok, msg, coroutine.status(bad))
local y = coroutine.create(function()
  local ok, v = pcall(function()
    local r = coroutine.yield("inside pcall")
    error("raised " .. r)
  end)
  coroutine.yield(tostring(ok) .. " " .. v)
  return "finished"
end)
print("yield in pcall", coroutine.resume(y))
print("yield in pcall", coroutine.resume(y, "later"))
print("yield in pcall", coroutine.resume(y))

-- isyieldable, running, wrap errors, close with pending to-be-closed variables.
print("main", coroutine.isyieldable(), select(2, coroutine.running()))
local w = coroutine.wrap(function() error({code = 7}) end)
local ok2, e2 = pcall(w)
print("wrap error", ok2, type(e2), e2.code)
local closed = {}
local c = coroutine.create(function()
  local res <close> = setmetatable({}, {__close = function() closed[#closed + 1] = "closed" end})
  coroutine.yield(1)
end)
coroutine.resume(c)
print("close", coroutine.close(c), coroutine.status(c), closed[1])

-- Many coroutines alive at once, each with its own stack.
local cos = {}
for i = 1, 500 do
  cos[i] = coroutine.create(function(x)
    local total = 0
    while true do total = total + x; x = coroutine.yield(total) end
  end)
end
local sum = 0
for round = 1, 10 do
  for i = 1, #cos do local _, t = coroutine.resume(cos[i], i); sum = sum + t end
end
print("many", sum)

-- A recursive generator: permutations.
local function permgen(a, n)
  n = n or #a
  if n <= 1 then coroutine.yield(a) else
    for i = 1, n do
      a[n], a[i] = a[i], a[n]
      permgen(a, n - 1)
      a[n], a[i] = a[i], a[n]
    end
  end
end
local perms = {}
for p in coroutine.wrap(function() permgen({1, 2, 3, 4}) end) do perms[#perms + 1] = table.concat(p) end
print("permutations", #perms, perms[1], perms[7], perms[24])
