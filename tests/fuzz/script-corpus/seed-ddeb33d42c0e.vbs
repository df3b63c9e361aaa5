Function Add(a, b)
 Add = a + b
End Function
r = Add(2, 3)