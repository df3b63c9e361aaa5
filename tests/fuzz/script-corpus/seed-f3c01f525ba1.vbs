Sub S
 Dim i
 For i = 1 To 3: Next
 r = i & TypeName(i)
End Sub
Dim r
S