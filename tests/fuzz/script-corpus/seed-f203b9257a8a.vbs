Dim a(3)
a(0) = 1: a(3) = 4
r = a(0) + a(3) + UBound(a)