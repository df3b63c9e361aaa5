Sub S
 Dim a(3), i
 For i = 0 To 3: a(i) = i * i: Next
 r = a(3) - a(2)
End Sub
Dim r
S