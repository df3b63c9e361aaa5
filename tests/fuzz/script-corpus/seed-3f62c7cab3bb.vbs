Dim r
Sub S
 On Error Resume Next
 x = 1 / 0
 r = "inside"
End Sub
S