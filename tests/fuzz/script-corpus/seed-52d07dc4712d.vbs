Sub S
 Dim a, b
 a = Null: b = 1
 r = IsNull(a + b)
End Sub
Dim r
S