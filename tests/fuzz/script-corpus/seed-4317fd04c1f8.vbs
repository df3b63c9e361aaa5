Dim a
Sub S(x)
 ReDim a(0)
 x = 1
End Sub
ReDim a(3)
S a(2)
r = UBound(a)