-- The string library: patterns, captures, substitution, formatting, packing, utf8.
local s = "The quick brown fox jumps over the lazy dog"
print("find", s:find("quick"), s:find("o", 20), s:find("%s(%a+)%s"), s:find(".", 1, true))
print("match", s:match("(%a+) fox"), s:match("^(%w+)"), s:match("(%a)(%a*)$"))
local words = {}
for w in s:gmatch("%a+") do words[#words + 1] = w:lower() end
print("gmatch", #words, table.concat(words, "|"))
for k, v in ("a=1, bb=22, ccc=333"):gmatch("(%w+)=(%w+)") do io.write(k, ":", v, ";") end
print()
print("gsub", s:gsub("o", "0"))
print("gsub limit", s:gsub("%w+", "<%0>", 3))
print("gsub func", ("hello world"):gsub("%w+", function(w) return w:upper() .. #w end))
print("gsub table", ("$name is $age"):gsub("%$(%w+)", {name = "Ada", age = 36}))
print("captures", ("2024-06-15"):match("(%d+)-(%d+)-(%d+)"))
print("position", ("hello"):match("()ll()"))
print("balanced", ("f(a(b)c)(d)"):match("%b()"), ("THE (quick) fox"):find("%f[%a]%a+%f[%A]"))
print("frontier", ("THE (quick) fox"):gsub("%f[%w]%w+", "X"))
print("classes", ("a1 B2_c3\t!"):gsub("%A", "."), ("x  y   z"):gsub("%s+", " "))
print("anchors", ("aaa"):find("^a-"), ("aaa"):match("a-$"), ("[x]"):match("%[(.-)%]"))
print("no match", s:match("cat"), s:find("z", -1))

-- Basic functions.
print("rep", ("ab"):rep(3), ("ab"):rep(3, ","), ("x"):rep(0), #("-"):rep(10000))
print("sub", s:sub(5, 9), s:sub(-3), s:sub(-100, 3), s:sub(10, 5), s:len(), #s)
print("byte char", s:byte(1), s:byte(-1), string.char(72, 105, 33), ("abc"):byte(1, -1))
print("case", ("MiXeD"):upper(), ("MiXeD"):lower(), ("abc"):reverse())
print("compare", "a" < "b", "abc" < "abd", "Z" < "a", "" < "a", "10" < "9")
print("tostring", tostring(12), tostring(-0.0), tostring(1e100), 10 .. "", 2^63, -2^63)
print("tonumber", tonumber("0x1F"), tonumber("  12  "), tonumber("1e2"), tonumber("z", 36),
      tonumber("777", 8), tonumber("12a"), tonumber("0x"), tonumber(""), tonumber("1 2"))

-- string.format with floats and the other conversions.
print(string.format("%d %5d %-5d| %05d %+d %x %X %o", 42, 42, 42, 42, 42, 255, 255, 8))
print(string.format("%f %.2f %10.4f %e %.3E %g %g %g", math.pi, 2.675, -1.5, 12345.678, 0.000123456,
      100000.0, 1e20, 1.5e-7))
print(string.format("%.14g %.17g %.0f %5.1f%% %g %g %g", 0.1, 0.1, 2.5, 99.95, 1/0, -1/0, 2^53))
print(string.format("%s %10s %-10s| %.3s %q", "abc", "right", "left", "truncate", "a\n\"b\"\0c"))
print(string.format("%q %q %q", 1/3, math.mininteger, 255))
print(string.format("%c%c%c %i", 76, 117, 97, -7))
print(string.format("%a", 1.0), string.format("%A", 0.1), pcall(string.format, "%.3a", 0.1))
print(pcall(string.format, "%d", 1.5))
print(pcall(string.format, "%z", 1))

-- Packing binary data.
local packed = string.pack("<i4 >i2 B z d s1", -2, 513, 255, "zs", 1.5, "len")
print("pack", #packed, (packed:gsub(".", function(c) return string.format("%02x", c:byte()) end)))
print("unpack", string.unpack("<i4 >i2 B z d s1", packed))
print("packsize", string.packsize("i4 i8 d"), string.pack(">I3", 0x010203):byte(1, -1))
print("pack j", string.unpack("<j", string.pack("<j", math.mininteger)))

-- utf8.
local u = "h\u{E9}llo \u{2603}\u{1F600}"
print("utf8", #u, utf8.len(u), utf8.char(72, 0xE9, 0x2603), utf8.codepoint(u, 2), utf8.offset(u, 3))
local cps = {}
for _, c in utf8.codes(u) do cps[#cps + 1] = c end
print("codes", table.concat(cps, " "))
print("utf8 bad", utf8.len("\xff abc"))

-- Long text through the string functions.
local lines = {}
for i = 1, 2000 do lines[i] = ("line %d: %s"):format(i, ("x"):rep(i % 17)) end
local text = table.concat(lines, "\n")
local count = select(2, text:gsub("\n", "\n"))
local longest = 0
for line in text:gmatch("[^\n]+") do if #line > longest then longest = #line end end
print("text", #text, count, longest, text:find("line 1999:", 1, true))
