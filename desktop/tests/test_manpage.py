"""The manual page stonetrace(1): no groff or man warning, the sections and options it must
have, a NAME line whatis can read, and (once the viewer has it) the same options as --help."""

import os
import re
import unittest

import staged

SECTIONS = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FILES", "EXIT STATUS", "SEE ALSO"]
OPTIONS = [
    "--help", "--version", "--export-type", "--animate", "--export-filename", "--export-dir",
    "--force", "--move", "--number-from", "--no-numbers", "--last-move", "--coordinates",
    "--scale", "--moves-per-diagram", "--move-from", "--move-to", "--loop", "--frame-delay",
    "--real-time", "--jobs", "--quiet", "--thumbnail-size", "--line", "--all-lines",
    "--forbidden", "--winning-line", "--rule", "--info", "--json",
]


def rendered(page=staged.MAN_PAGE):
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    done = staged.run(["man", "--warnings", "-E", "UTF-8", "-l", str(page)], env=env)
    return done


def documented_options(text):
    """The long options the page describes: they head paragraphs, indented by seven spaces
    ("-h, --help" names one option in two forms)."""
    headings = re.findall(r"^ {7}(-.*)$", text, re.MULTILINE)
    return {o for h in headings for o in re.findall(r"(?<![\w-])(--[a-z][a-z-]*)", h)}


class ManPage(unittest.TestCase):
    def test_man_and_groff_have_no_warning(self):
        staged.need_tool(self, "man", "man-db")
        done = rendered()
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        groff = staged.need_tool(self, "groff", "groff-base")
        done = staged.run([groff, "-man", "-ww", "-z", str(staged.MAN_PAGE)])
        self.assertEqual((done.returncode, done.stderr), (0, ""))

    def test_sections(self):
        text = rendered().stdout
        headings = re.findall(r"^([A-Z][A-Z ]+)$", text, re.MULTILINE)
        self.assertEqual([h for h in headings if h in SECTIONS], SECTIONS)
        self.assertIn("b2g(1)", text.split("SEE ALSO", 1)[1])
        exit_status = text.split("EXIT STATUS", 1)[1].split("SEE ALSO", 1)[0]
        self.assertEqual(re.findall(r"^ {7}(\d)\b", exit_status, re.MULTILINE), ["0", "1", "2"])

    def test_every_option(self):
        self.assertEqual(set(OPTIONS) - documented_options(rendered().stdout), set())

    def test_export_types(self):
        text = rendered().stdout
        self.assertIn("--export-type={png|svg|pdf|bmp|gif}", text)
        self.assertIn("--export-type={sgf|psq}", text)
        self.assertIn("--coordinates={on|off}", text)

    def test_whatis_reads_the_name_line(self):
        tool = staged.need_tool(self, "lexgrog", "man-db")
        done = staged.run([tool, str(staged.MAN_PAGE)])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn('"stonetrace - view and export five-in-a-row game records"', done.stdout)

    def test_the_files_it_names_are_installed(self):
        files = rendered().stdout.split("\nFILES", 1)[1].split("\nEXIT STATUS", 1)[0]
        named = re.findall(r"^ {7}(/\S+)$", files, re.MULTILINE)
        self.assertTrue(named)
        for path in named:
            with self.subTest(path=path):
                self.assertTrue((staged.STAGE / path.lstrip("/")).is_file())

    def test_the_same_options_as_help(self):
        help_text = staged.viewer_help()
        if help_text is None:
            self.skipTest("stonetrace --help does not print a summary yet (no command line)")
        in_help = set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*)", help_text))
        self.assertEqual(in_help ^ documented_options(rendered().stdout), set())

    def test_help_and_page_name_every_export_type(self):
        """--export-type writes pictures and records: --help's line for it and the page's
        headings name every type it takes."""
        help_text = staged.viewer_help()
        if help_text is None:
            self.skipTest("stonetrace --help does not print a summary yet (no command line)")
        # The option's help, up to the next option (it may wrap over several lines).
        help_line = help_text.split("--export-type", 1)[1].split("\n  -", 1)[0]
        page = rendered().stdout
        for kind in ("png", "svg", "pdf", "bmp", "gif", "sgf", "psq"):
            with self.subTest(type=kind):
                self.assertRegex(help_line, rf"\b{kind}\b")
                self.assertRegex(page, rf"--export-type=\{{[a-z|]*\b{kind}\b")


# The sections of the Chinese pages, in the English page's order, and their NAME lines.
LOCALIZED = {
    "zh_TW": (["名稱", "概要", "描述", "選項", "檔案", "結束狀態", "參見"],
              '"stonetrace - 檢視並匯出五子棋棋譜"'),
    "zh_CN": (["名称", "概要", "描述", "选项", "文件", "退出状态", "参见"],
              '"stonetrace - 查看并导出五子棋棋谱"'),
}


class LocalizedManPages(unittest.TestCase):
    """The page in Traditional and Simplified Chinese: as clean as the English one (Chinese has
    no spaces, so a line too long to break would be warned about), with its sections, every
    option and a NAME line whatis reads."""

    def test_each_language(self):
        staged.need_tool(self, "man", "man-db")
        english = documented_options(rendered().stdout)
        for language, (sections, name_line) in LOCALIZED.items():
            page = staged.LOCALIZED_MAN_PAGES[language]
            with self.subTest(language=language):
                done = rendered(page)
                self.assertEqual((done.returncode, done.stderr), (0, ""))
                text = rendered(page).stdout
                headings = re.findall(r"^(\S+)$", text, re.MULTILINE)
                self.assertEqual([h for h in headings if h in sections], sections)
                self.assertEqual(documented_options(text), english)
                self.assertIn("b2g(1)", text)
                done = staged.run([staged.need_tool(self, "lexgrog", "man-db"), str(page)])
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn(name_line, done.stdout)


if __name__ == "__main__":
    unittest.main()
