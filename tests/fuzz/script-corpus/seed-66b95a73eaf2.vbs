Sub S(a)
 Dim i
 i = 0
 a(i) = a(i) + 5
End Sub
Dim x(1)
x(0) = 1
S x
r = x(0)