Sub S
 Dim a(3), i
 i = 4
 r = a(i) + 1
End Sub
Dim r
S