On Error Resume Next
Err.Raise 9
r = Err.Description