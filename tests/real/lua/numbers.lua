-- Integers and floats: limits, division, modulo, wrap-around, conversions and printing.
print("limits", math.maxinteger, math.mininteger, math.maxinteger + 1 == math.mininteger,
      math.mininteger - 1 == math.maxinteger, -math.mininteger == math.mininteger)
print("wrap", math.maxinteger * 2, math.mininteger * -1, 1 << 63, 1 << 64, -1 >> 1, -1 >> 63, 5 // 0.0)
print("floor division", 7 // 2, -7 // 2, 7 // -2, -7 // -2, 7.0 // 2, -7 // 2.0, 7.5 // 2,
      math.mininteger // -1, 0 // 5)
print("modulo", 7 % 3, -7 % 3, 7 % -3, -7 % -3, 7.5 % 2, -7.5 % 2, 5.3 % -2, math.mininteger % -1,
      3 % math.huge, -3 % math.huge)
print("division", 7 / 2, 1 / 3, -1 / 0, 0 / 0 ~= 0 / 0, 2^0.5, 2^-1, 10 / 2)
print("int div zero", pcall(function() return 1 // 0 end))
print("int mod zero", pcall(function() return 1 % 0 end))
print("bitwise", 0xF0 & 0x3C, 0xF0 | 0x0F, 0xF0 ~ 0xFF, ~0, 1 << 10, 256 >> 4, 3.0 | 0,
      pcall(function() return 1.5 | 0 end))
print("hex", 0xFFFFFFFFFFFFFFFF, 0x7FFFFFFFFFFFFFFF, 0x10000000000000000, 0xA.8p1, 0x.1p4)

-- Conversions between integers and floats.
print("types", math.type(1), math.type(1.0), math.type("1"), math.type(2^31), math.type(1 // 1),
      math.type(3 / 1))
print("tointeger", math.tointeger(3.0), math.tointeger(3.5), math.tointeger("8"), math.tointeger(2^63),
      math.tointeger(-2^63))
print("floor ceil", math.floor(3.7), math.ceil(3.2), math.floor(-3.5), math.ceil(-3.5),
      math.floor(2^62), math.type(math.floor(1e100)), math.floor(-0.0))
print("comparisons", 1 == 1.0, 2^53 == 2^53 + 1, math.maxinteger + 0.0 == math.maxinteger,
      math.maxinteger < math.maxinteger + 0.0, math.mininteger == -2^63, 1 < 1.5, -1 > -1.5,
      math.ult(1, -1), math.ult(-1, 1))
print("string arith", "10" + 5, "3" * "4", "0x10" + 0, 10 .. 20, "1e1" * 1, pcall(function() return "a" + 1 end))
print("abs", math.abs(-5), math.abs(math.mininteger), math.abs(-0.0), math.abs(-1.5))
print("fmod", math.fmod(7, 3), math.fmod(-7, 3), math.fmod(7, -3), math.fmod(-7.5, 2),
      pcall(math.fmod, 1, 0), math.fmod(1, 0.0) ~= math.fmod(1, 0.0))
print("max min", math.max(1, 2.5, -3), math.min(1, 2.5, -3), math.max(3), math.min(math.mininteger, 0))

-- Float to string.
print("floats", 1.0, -0.0, 0.1, 1/3, 100.0, 1e15, 1e16, 123456789012.0, 2^53, 2^63, 1e300 * 1e10,
      -1e300 * 1e10, 5e-324, 1.7976931348623157e308, 3.14159265358979)
print("float math", math.sqrt(2), math.sin(1), math.cos(1), math.exp(1), math.log(10),
      math.log(8, 2), math.log(100, 10), math.pi, math.huge)
print("tostring", tostring(1e15), tostring(1e14 + 0.5), tostring(-123.456), tostring(2^24), 0.1 + 0.2)
print("string.format", string.format("%.3f %.10g %5.2e", 2/3, 2/3, 123456))

-- Numeric for loops at the edges, and overflow of accumulated values.
local n = 0
for i = math.maxinteger - 5, math.maxinteger, 2 do n = n + 1 end
for i = math.mininteger, math.mininteger + 2 do n = n + 1 end
for i = 1, 0 do n = n + 100 end
print("loops", n)
local h = 0
for i = 1, 100000 do h = (h * 31 + i) & 0xFFFFFFFFFFFF end
local w = 1
for i = 1, 70 do w = w * 3 end
local f = 1.0
for i = 1, 170 do f = f * i end
print("accumulate", h, w, f, f * 171)

-- Random numbers with a fixed seed.
math.randomseed(1234)
local r = {}
for i = 1, 5 do r[i] = math.random(1, 100) end
print("random", table.concat(r, " "), math.type(math.random()), math.random(0) ~= nil,
      math.random(3, 3), pcall(math.random, 2, 1))
local lo, hi = 1, 0
for i = 1, 10000 do local x = math.random() lo = math.min(lo, x) hi = math.max(hi, x) end
print("random range", lo >= 0, hi < 1)
