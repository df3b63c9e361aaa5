a = Array("x", "y")
r = a(1) & LBound(a) & UBound(a)