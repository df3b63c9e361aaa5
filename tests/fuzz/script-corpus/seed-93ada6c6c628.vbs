Sub S
 Dim i, s
 s = 1
 For i = 1 To 3: s = s * 0.5: Next
 r = s
End Sub
Dim r
S