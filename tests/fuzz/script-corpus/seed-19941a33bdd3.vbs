Function Deep(n)
 Deep = Deep(n + 1)
End Function
r = Deep(1)