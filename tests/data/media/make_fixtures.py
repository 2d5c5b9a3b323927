#!/usr/bin/python3
# Writes the media test fixtures with PIL, an encoder independent of the engine's decoders.
from PIL import Image

quad = Image.new("RGBA", (4, 2))
quad.putdata([(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (0, 0, 0, 0),
              (255, 255, 255, 255), (0, 0, 0, 255), (255, 0, 0, 128), (0, 0, 255, 255)])
quad.save("quad.png")
quad.save("quad.webp", lossless=True)

sheet = Image.new("RGBA", (32, 24), (0, 0, 0, 0))
sheet.paste(Image.new("RGBA", (20, 24), (255, 0, 0, 255)), (0, 0))
sheet.paste(Image.new("RGBA", (12, 10), (0, 255, 0, 255)), (20, 0))
sheet.save("sheet.png")

with open("quad.png", "rb") as f:
    head = f.read(40)
with open("truncated.png", "wb") as f:
    f.write(head)
with open("notimage.webp", "w") as f:
    f.write("this is not a picture\n")
