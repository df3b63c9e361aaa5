Dim r
Sub Two(a, b)
 r = a & b
End Sub
Two 1, 2