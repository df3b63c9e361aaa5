x = 7
Select Case x
Case 1
 r = 1
End Select