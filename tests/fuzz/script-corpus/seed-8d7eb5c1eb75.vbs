Sub S
 Dim a, b
 a = 7: b = 0
 r = a / b
End Sub
Dim r
S