"""The installed icons: every size present and of its size, the program icon the same design
as the window's own icon (resources/icons/stonetrace.xpm), the small sizes drawn crisp, and
every folder one the hicolor theme looks in."""

import configparser
import io
import pathlib
import subprocess
import unittest
import xml.etree.ElementTree as ET

from PIL import Image

import staged

HICOLOR = staged.SHARE / "icons" / "hicolor"
WINDOW_ICON = staged.SOURCE / "resources" / "icons" / "stonetrace.xpm"
SMALL = (16, 22, 24)


def app_icon(size):
    return Image.open(HICOLOR / f"{size}x{size}" / "apps" / f"{staged.APP_ID}.png")


def window_icon():
    """The 32 x 32 XPM, read by ImageMagick (Debian's, not a stand-in on PATH)."""
    png = subprocess.run(["/usr/bin/convert", str(WINDOW_ICON), "png:-"],
                         capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def on_white(image):
    back = Image.new("RGBA", image.size, (255, 255, 255, 255))
    back.alpha_composite(image)
    return back.convert("RGB")


def likeness(a, b):
    """(mean difference of the channels on white, 0..255; overlap of the opaque shapes, 0..1)."""
    a, b = a.convert("RGBA"), b.convert("RGBA")
    pixels = a.size[0] * a.size[1]
    diff = sum(abs(x - y) for p, q in zip(on_white(a).getdata(), on_white(b).getdata())
               for x, y in zip(p, q)) / (pixels * 3)
    ma = [p[3] > 127 for p in a.getdata()]
    mb = [p[3] > 127 for p in b.getdata()]
    overlap = sum(x and y for x, y in zip(ma, mb)) / sum(x or y for x, y in zip(ma, mb))
    return diff, overlap


def crispness(image):
    """The share of pixels that are fully transparent or fully opaque."""
    alpha = image.convert("RGBA").getchannel("A").getdata()
    return sum(1 for a in alpha if a in (0, 255)) / len(alpha)


class Icons(unittest.TestCase):
    def test_every_png_has_its_size_and_transparency(self):
        names = [("apps", staged.APP_ID)]
        names += [("mimetypes", t.replace("/", "-")) for t in sorted(staged.OWN_TYPES)]
        for size in staged.ICON_SIZES:
            for context, name in names:
                with self.subTest(size=size, name=name):
                    image = Image.open(HICOLOR / f"{size}x{size}" / context / f"{name}.png")
                    self.assertEqual(image.format, "PNG")
                    self.assertEqual(image.size, (size, size))
                    self.assertEqual(image.mode, "RGBA")
                    self.assertEqual(image.getpixel((0, 0))[3], 0)  # corner left clear
                    self.assertGreater(len(set(image.getdata())), 8)

    def test_scalable_icons_are_svg_that_rsvg_renders(self):
        svgs = [HICOLOR / "scalable" / "apps" / f"{staged.APP_ID}.svg"]
        svgs += [HICOLOR / "scalable" / "mimetypes" / f"{t.replace('/', '-')}.svg"
                 for t in sorted(staged.OWN_TYPES)]
        for svg in svgs:
            with self.subTest(svg=svg.name):
                self.assertEqual(ET.parse(svg).getroot().tag, "{http://www.w3.org/2000/svg}svg")
                png = subprocess.run(["rsvg-convert", "--width=64", "--height=64", str(svg)],
                                     capture_output=True, check=True).stdout
                self.assertEqual(Image.open(io.BytesIO(png)).size, (64, 64))

    def test_program_icon_is_the_window_icon_design(self):
        # A drawing shifted by one pixel against the XPM scores above 37 and below 0.95.
        reference = window_icon()
        for size in staged.ICON_SIZES:
            if size in SMALL:
                continue
            with self.subTest(size=size):
                diff, overlap = likeness(app_icon(size).resize((32, 32), Image.LANCZOS),
                                         reference)
                self.assertLess(diff, 35)
                self.assertGreater(overlap, 0.95)

    def test_record_icon_is_not_the_program_icon(self):
        record = Image.open(HICOLOR / "32x32" / "mimetypes" / "application-x-gomocup-psq.png")
        self.assertGreater(likeness(record, window_icon())[0], 50)

    def test_small_sizes_are_drawn_for_their_size(self):
        # Their own drawings keep edges on whole pixels; the full drawing scaled down does not.
        full = staged.SOURCE / "desktop" / "icons" / f"{staged.APP_ID}.svg"
        for size in SMALL:
            with self.subTest(size=size):
                scaled = subprocess.run(
                    ["rsvg-convert", f"--width={size}", f"--height={size}", str(full)],
                    capture_output=True, check=True).stdout
                own = crispness(app_icon(size))
                self.assertGreater(own, 0.8)
                self.assertGreater(own, crispness(Image.open(io.BytesIO(scaled))))

    def test_every_folder_is_one_the_hicolor_theme_reads(self):
        index = pathlib.Path("/usr/share/icons/hicolor/index.theme")
        if not index.is_file():
            self.skipTest("hicolor-icon-theme is not installed, so there is no index.theme")
        theme = configparser.ConfigParser(interpolation=None)
        theme.read(index)
        folders = set(theme["Icon Theme"]["Directories"].split(","))
        used = {str(p.parent.relative_to(HICOLOR)) for p in HICOLOR.rglob("*.*")}
        self.assertEqual(used - folders, set())


if __name__ == "__main__":
    unittest.main()
