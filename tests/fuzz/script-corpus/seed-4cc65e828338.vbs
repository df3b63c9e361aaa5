Sub S
 Dim a, b
 a = -7: b = 2
 r = (a \ b) & " " & (a Mod b)
End Sub
Dim r
S