-- error and pcall, also across C functions: longjmp through the library's frames.
print("pcall", pcall(error, "message", 0))
print("pcall level", pcall(function() error("where") end))
print("error object", select(2, pcall(error, {code = 42})).code)
print("error nil", pcall(error))
print("xpcall", xpcall(function() error("deep", 0) end, function(m) return "handled: " .. m end))
print("xpcall args", xpcall(function(a, b) return a + b end, print, 3, 4))
print("runtime", pcall(function() local t = nil; return t.x end))
print("arith", pcall(function() return {} + 1 end))
print("call", pcall(function() local f = 5; f() end))
print("compare", pcall(function() return {} < {} end))
print("concat", pcall(function() return "a" .. {} end))
print("assert", pcall(assert, false, "assertion text"), pcall(assert, nil), select("#", assert(1, 2, 3)))

-- Errors raised in Lua functions called from C functions (sort, gsub, metamethods, iterators).
print("sort", pcall(table.sort, {3, 2, 1}, function(a, b) error("in comparator", 0) end))
print("gsub", pcall(string.gsub, "abc", "%w", function(c) if c == "b" then error("at " .. c, 0) end end))
print("index", pcall(function() return setmetatable({}, {__index = function() error("no field", 0) end}).x end))
print("tostring", pcall(tostring, setmetatable({}, {__tostring = function() error("no text", 0) end})))
print("load", pcall(load("error('from a chunk', 0)")))
print("load syntax", load("x = = 1", "=chunk"))
print("iterator", pcall(function() for k in function() error("stop", 0) end do end end))

-- Nested protected calls: the error goes to the innermost.
local trace = {}
local ok, msg = pcall(function()
  local ok2, msg2 = pcall(function()
    trace[#trace + 1] = "inner"
    error("first", 0)
  end)
  trace[#trace + 1] = "caught " .. msg2
  error("second", 0)
end)
print("nested", ok, msg, table.concat(trace, ", "))

-- Deep recursion: Lua stack overflow and C stack overflow, both caught.
local function deep(n) return 1 + deep(n + 1) end
local ok3, msg3 = pcall(deep, 1)
print("stack overflow", ok3, (msg3:gsub("^.-:%d+: ", "")))
local mt = {}
mt.__index = function(t, k) return setmetatable({}, mt)[k] end
local ok4, msg4 = pcall(function() return setmetatable({}, mt).x end)
print("C stack overflow", ok4, (tostring(msg4):match("stack overflow")))
local function nest(n) if n == 0 then error("bottom", 0) end return pcall(nest, n - 1) end
local chain = table.pack(nest(150))
print("pcall chain", chain.n, chain[1], chain[150], chain[151])

-- Errors in coroutines and through coroutine.wrap.
local co = coroutine.wrap(function() coroutine.yield(1); error("in coroutine", 0) end)
print("wrap", co(), pcall(co))

-- error with levels and tracebacks of our own functions.
local function lvl1() error("level 2", 2) end
local function lvl2() lvl1() end
print("levels", pcall(lvl2))
local tb = select(2, xpcall(function() local x = nil; return x() end, debug.traceback))
print("traceback", tb:match("^[^\n]+"), select(2, tb:gsub("\n", "")) > 2)

-- A long loop of protected calls, each raising and catching.
local caught = 0
for i = 1, 20000 do
  local ok5 = pcall(function(n) if n % 3 == 0 then error(n) end return n end, i)
  if not ok5 then caught = caught + 1 end
end
print("many errors", caught)
print("tostring error", pcall(string.rep, "x", -1), pcall(string.char, 256))
print("warn", pcall(warn, "@on"))
