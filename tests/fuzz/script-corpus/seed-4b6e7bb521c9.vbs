Sub S
 Dim i
 For i = 32766 To 32768: r = r & TypeName(i): Next
 r = r & TypeName(i)
End Sub
Dim r
S