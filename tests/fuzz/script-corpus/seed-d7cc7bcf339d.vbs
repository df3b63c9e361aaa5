Sub S(n)
 Dim i
 For i = 1 To n: Next
 r = i & TypeName(i)
End Sub
Dim r
S 3