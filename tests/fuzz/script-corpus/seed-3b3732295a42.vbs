On Error Resume Next
x = 1 / 0
r = Err.Number & "|" & Err.Description