Sub S
 Dim a(3), i
 i = 1.6
 a(i) = i * 2
 r = a(2) + a(i)
End Sub
Dim r
S