x = 2
If x = 1 Then
 r = "a"
ElseIf x = 2 Then
 r = "b"
Else
 r = "c"
End If