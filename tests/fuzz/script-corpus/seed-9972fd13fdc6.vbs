Sub S
 Dim i
 For i = 1 To 2: i = "x": Next
End Sub
S