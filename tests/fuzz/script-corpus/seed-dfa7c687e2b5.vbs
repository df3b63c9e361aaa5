Sub Inc(ByVal x)
 x = x + 1
End Sub
Dim a(2)
a(1) = 5
Inc a(1)
r = a(1)