Sub S
 Dim i
 For i = 1 To 10: i = i + 1: r = r + 1: Next
 r = r & " " & i
End Sub
Dim r
S