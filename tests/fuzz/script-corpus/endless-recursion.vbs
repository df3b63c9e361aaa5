Function F(n)
 F = n * F(n - 1)
End Function
r = F(10)
