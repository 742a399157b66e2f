-- os.time and os.clock, dates, and files through the io library.
local t0 = os.time()
local c0 = os.clock()
print("types", math.type(t0), type(c0), c0 >= 0)
local x = 0
for i = 1, 3000000 do x = x + i % 7 end
print("busy", x, os.clock() >= c0, os.time() >= t0)
print("difftime", os.difftime(t0 + 60, t0), os.difftime(t0, t0))

-- Fixed times in UTC.
print("date", os.date("!%Y-%m-%d %H:%M:%S", 0), os.date("!%Y-%m-%d %H:%M:%S", 1700000000))
print("date fields", os.date("!%A %B %j %p %y %%", 86400 * 40))
local d = os.date("!*t", 1000000000)
print("date table", d.year, d.month, d.day, d.hour, d.min, d.sec, d.wday, d.yday, d.isdst)
local now = os.date("*t")
print("now", now.year >= 2024, type(now.isdst))
-- A round trip through local time.
local tm = os.time({year = 2020, month = 2, day = 29, hour = 12})
local back = os.date("*t", tm)
print("round trip", back.year, back.month, back.day, back.hour)
local norm = os.date("*t", os.time({year = 2021, month = 14, day = 35, hour = 12}))
print("normalised", norm.year, norm.month, norm.day)
print("bad date", pcall(os.date, "%Ez", 0))
print("getenv", os.getenv("QUELM_SURELY_NOT_SET"))

-- Files.
local name = "lua-test-file.txt"
local f = assert(io.open(name, "w"))
f:write("first line\n", 42, " ", 1.5, "\n")
for i = 1, 1000 do f:write(string.format("%04d %s\n", i, ("y"):rep(i % 9))) end
f:close()
f = assert(io.open(name, "r"))
print("read", f:read("l"), f:read("n"), f:read("n"), f:read("L"))
local count, total = 0, 0
for line in f:lines() do count = count + 1; total = total + #line end
print("lines", count, total)
print("seek", f:seek("set", 6), f:read(4), f:seek("cur"), f:seek("end"))
f:close()
print("closed", io.type(f), pcall(f.read, f))
f = assert(io.open(name, "rb"))
local all = f:read("a")
f:close()
print("all", #all, all:sub(1, 10))
f = assert(io.open(name, "a+"))
f:write("appended\n")
f:seek("set")
print("append", f:read("l"))
f:close()
local last
for line in io.lines(name) do last = line end
print("io.lines", last)
print("missing", io.open("no-such-file.txt"))
print("rename", os.rename(name, name .. ".old"), io.open(name) == nil)
print("remove", os.remove(name .. ".old"), os.remove(name .. ".old") == nil)

-- Standard output.
io.write("io.write ", 1, " ", 2.5, "\n")
io.stdout:write("stdout ", io.type(io.stdout), "\n")
print("setvbuf", io.stdout:setvbuf("full"))
io.stdout:setvbuf("line")
