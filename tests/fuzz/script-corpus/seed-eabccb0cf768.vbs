Dim a(1)
a(0) = Array(1, 2)
r = IsArray(a(0))