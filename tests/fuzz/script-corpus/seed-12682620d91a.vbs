For i = 1 To 3: If i = 2 Then r = r & "two" Else r = r & i
Next