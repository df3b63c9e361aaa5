On Error Resume Next
x = 1 / 0
If Err Then r = "caught"