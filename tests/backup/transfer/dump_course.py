"""Prints every live row of a folder's tables as dbfread sees it, sorted, and a digest of each picture file."""
import hashlib
import pathlib
import sys

import dbfread

lines = []
for path in pathlib.Path(sys.argv[1]).iterdir():
    name = path.stem.lower()
    if path.suffix.lower() == ".dbf" and name != "status":
        for row in dbfread.DBF(path, encoding="latin-1"):
            row.pop("SUBTOPICID", None)  # Every copy fills it in.
            lines.append(f"{name} {ascii(list(row.values()))}")
    elif path.suffix.lower() in (".png", ".gif", ".jpg"):
        lines.append(f"picture {path.name} {hashlib.sha1(path.read_bytes()).hexdigest()}")
print("\n".join(sorted(lines)))
