Sub S
 Dim a, b, i
 a = Array(1, 2): b = a: i = 0
 b(i) = b(i) + 8
 r = a(0) & b(0)
End Sub
Dim r
S