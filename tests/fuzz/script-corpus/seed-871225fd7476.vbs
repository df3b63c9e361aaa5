Sub S
 Dim a(3), i
 i = 4
 a(i) = i + 1
End Sub
S