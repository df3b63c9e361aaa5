a = Array(1, 2)
b = a
b(0) = 9
r = a(0) & b(0)