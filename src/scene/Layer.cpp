// Layer anchor: keeps the library target non-empty.
