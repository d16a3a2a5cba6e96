#!/usr/bin/python3
"""Writes a copy of a TrueType font under another family and style name."""
import sys
from fontTools.ttLib import TTFont

source, target, family, style = sys.argv[1:5]
font = TTFont(source)
names = font["name"]
postscript = (family + "-" + style).replace(" ", "")
for record in list(names.names):
    if record.nameID in (16, 17, 21, 22):
        names.removeNames(nameID=record.nameID)
for nameID, text in ((1, family), (2, style), (3, postscript), (4, family + " " + style), (6, postscript)):
    names.setName(text, nameID, 3, 1, 0x409)
    names.setName(text, nameID, 1, 0, 0)
font.save(target)
