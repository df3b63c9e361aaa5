Sub S(x)
 r = x * 2 + 1
End Sub
Dim r, k
k = 20000
S k