-- Metatables: operators, indexing, inheritance, __gc finalizers, weak tables, __close.
local Vec = {}
Vec.__index = Vec
local function vec(x, y) return setmetatable({x = x, y = y}, Vec) end
Vec.__add = function(a, b) return vec(a.x + b.x, a.y + b.y) end
Vec.__sub = function(a, b) return vec(a.x - b.x, a.y - b.y) end
Vec.__mul = function(a, b)
  if type(a) == "number" then return vec(a * b.x, a * b.y) end
  if type(b) == "number" then return vec(a.x * b, a.y * b) end
  return a.x * b.x + a.y * b.y
end
Vec.__unm = function(a) return vec(-a.x, -a.y) end
Vec.__eq = function(a, b) return a.x == b.x and a.y == b.y end
Vec.__lt = function(a, b) return a:len2() < b:len2() end
Vec.__le = function(a, b) return a:len2() <= b:len2() end
Vec.__len = function(a) return 2 end
Vec.__tostring = function(a) return "(" .. a.x .. ", " .. a.y .. ")" end
Vec.__concat = function(a, b) return tostring(a) .. tostring(b) end
Vec.__call = function(self, k) return self[k] end
Vec.__idiv = function(a, n) return vec(a.x // n, a.y // n) end
Vec.__mod = function(a, n) return vec(a.x % n, a.y % n) end
Vec.__band = function(a, b) return "band" end
Vec.__shl = function(a, b) return "shl" end
Vec.__bnot = function(a) return "bnot" end
function Vec:len2() return self.x * self.x + self.y * self.y end

local a, b = vec(1, 2), vec(3, -4)
print("arith", tostring(a + b), tostring(a - b), a * b, tostring(2 * a), tostring(-b),
      tostring(b // 2), tostring(b % 3))
print("compare", a == vec(1, 2), a ~= b, a < b, b <= a, #a, a .. b, a("y"))
print("bitwise", a & b, a << 1, ~a)

-- __index and __newindex as functions and tables, rawget and rawset.
local log = {}
local proxy = setmetatable({}, {
  __index = function(t, k) log[#log + 1] = "get " .. tostring(k); return k .. "!" end,
  __newindex = function(t, k, v) log[#log + 1] = "set " .. tostring(k); rawset(t, k, v * 10) end,
})
print("proxy", proxy.foo, proxy.bar)
proxy.n = 4
print("proxy", proxy.n, rawget(proxy, "foo"), table.concat(log, ","))

-- Inheritance through chains of __index.
local Animal = {sound = "..."}
Animal.__index = Animal
function Animal.new(name) return setmetatable({name = name}, Animal) end
function Animal:speak() return self.name .. " says " .. self.sound end
local Dog = setmetatable({sound = "woof"}, {__index = Animal})
Dog.__index = Dog
function Dog.new(name) return setmetatable(Animal.new(name), Dog) end
function Dog:fetch() return self.name .. " fetches" end
local d = Dog.new("Rex")
print("inherit", d:speak(), d:fetch(), Animal.new("Cat"):speak(), getmetatable(d) == Dog)

-- Protected metatables and __metatable.
local locked = setmetatable({}, {__metatable = "locked"})
print("metatable", getmetatable(locked), pcall(setmetatable, locked, {}))
print("string metatable", getmetatable("").__index == string, ("x"):rep(3))

-- __gc: finalizers run when the collector frees the objects, in reverse order of marking.
local order = {}
do
  for i = 1, 5 do
    setmetatable({}, {__gc = function() order[#order + 1] = i end})
  end
end
collectgarbage()
collectgarbage()
print("gc", table.concat(order, " "))
local resurrected
do
  setmetatable({name = "phoenix"}, {__gc = function(o) resurrected = o end})
end
collectgarbage()
print("resurrect", resurrected and resurrected.name)
local count = 0
for i = 1, 20000 do setmetatable({}, {__gc = function() count = count + 1 end}) end
collectgarbage(); collectgarbage()
print("many finalizers", count)

-- Weak tables.
local weak = setmetatable({}, {__mode = "v"})
local keep = {}
for i = 1, 10 do local o = {i}; weak[i] = o; if i % 2 == 0 then keep[#keep + 1] = o end end
collectgarbage()
local alive = 0
for i = 1, 10 do if weak[i] then alive = alive + 1 end end
print("weak values", alive)
local wk = setmetatable({}, {__mode = "k"})
do local k1 = {}; wk[k1] = "gone" end
wk[keep[1]] = "kept"
collectgarbage()
local n = 0
for k, v in pairs(wk) do n = n + 1 end
print("weak keys", n)

-- To-be-closed variables and __close, also on errors.
local events = {}
local function closer(name)
  return setmetatable({}, {__close = function(_, err) events[#events + 1] = name .. ":" .. tostring(err) end})
end
do
  local x <close> = closer("x")
  local y <close> = closer("y")
end
print("close", pcall(function()
  local z <close> = closer("z")
  error("boom", 0)
end))
print("close order", table.concat(events, " "))
local const <const> = 42
print("const", const)

-- Memory accounting through collectgarbage.
local before = collectgarbage("count")
local junk = {}
for i = 1, 10000 do junk[i] = {i, tostring(i)} end
local during = collectgarbage("count")
junk = nil
collectgarbage()
print("gc count", during > before, collectgarbage("count") < during, collectgarbage("isrunning"),
      collectgarbage("step"), type(collectgarbage("incremental")))
