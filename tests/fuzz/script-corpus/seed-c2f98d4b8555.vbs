Sub S
 Dim a, b
 a = 2147483647: b = 1
 r = a + b
End Sub
Dim r
S