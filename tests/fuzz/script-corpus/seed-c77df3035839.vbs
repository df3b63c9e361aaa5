Sub S
 Dim a, i
 a = 5: i = 0
 r = a(i) + 1
End Sub
Dim r
S