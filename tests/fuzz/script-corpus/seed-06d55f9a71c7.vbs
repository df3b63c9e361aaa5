Option Explicit
Dim r
Sub S
 Dim z
 z = 1: r = z
End Sub
S