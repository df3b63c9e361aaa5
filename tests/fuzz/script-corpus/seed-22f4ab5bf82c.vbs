r = Twice(4)
Function Twice(x): Twice = 2 * x: End Function