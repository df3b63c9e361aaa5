Dim g
g = 1
Sub S
 g = g + 1
End Sub
S: S: r = g