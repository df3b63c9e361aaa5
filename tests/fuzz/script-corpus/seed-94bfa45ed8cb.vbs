On Error Resume Next
x = 1 / 0
Err.Clear
r = Err.Number