Sub S
 Dim a(3), i
 i = -1
 a(i) = i + 1
End Sub
S