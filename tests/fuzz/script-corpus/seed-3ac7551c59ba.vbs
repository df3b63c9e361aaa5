x = 0
Select Case x
Case 1
 r = 1
Case Else
 r = 3
End Select