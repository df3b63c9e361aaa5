Sub S
 Dim a, b
 a = 1.5: b = 2
 If a < b Then r = a * b
End Sub
Dim r
S