Sub S
 Dim i
 For i = 1 To 3 Step 0
 r = r + 1
 If r = 5 Then Exit For
 Next
 r = r & i
End Sub
Dim r
S