ReDim a(2, 2)
a(1, 1) = 3
ReDim Preserve a(2, 4)
r = a(1, 1)