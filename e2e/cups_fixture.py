"""A private CUPS print server with one PDF printer, started and stopped by the tests themselves.

    with PdfPrinter(home) as printer:
        env.update(printer.env)          # CUPS_SERVER: the server's own socket
        ... print ...
        pdf = printer.wait_pdf()         # lands in home/PDF

The server (cupsd -f) runs with its own configuration, spool, cache, state and log directories
under a temporary directory and listens only on its own socket there, so it neither sees nor
touches the system's print setup and several can run side by side. Only the cupsd started here
is ended, by its pid.

The printer uses the cups-pdf backend. That backend always runs as root (its mode is 0700) and
takes its settings from a file in /etc/cups; with the stock settings it would write to the home
directory that the password database names for the job's user (/root/PDF for root), not to the
test's home. So the fixture gives it a settings file of its own, named after the printer's
device URI (cups-pdf:/NAME reads cups-pdf-NAME.conf): where the system allows it, the server
runs in a private mount namespace in which /etc/cups is the fixture's own directory; otherwise
the file is placed in /etc/cups under a unique name and removed again when the server stops.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import uuid
from pathlib import Path

CUPSD = shutil.which("cupsd") or "/usr/sbin/cupsd"
BACKEND = Path("/usr/lib/cups/backend/cups-pdf")
PPD_MODEL = "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"
PRINTER = "PDF"


def unavailable_reason():
    """Why a PDF printer cannot be set up here, or None when it can."""
    if os.geteuid() != 0:
        return "cupsd can run the cups-pdf backend (mode 0700, owner root) only as root"
    for tool in (CUPSD, shutil.which("lpadmin"), shutil.which("lpoptions"), shutil.which("lpstat")):
        if not tool or not os.access(tool, os.X_OK):
            return "the CUPS server and client tools are not installed (cups, cups-client)"
    if not BACKEND.exists():
        return "the cups-pdf backend is not installed (printer-driver-cups-pdf)"
    return None


def _namespace_works():
    try:
        return subprocess.run(["unshare", "--mount", "--propagation", "private", "true"],
                              capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


class PdfPrinter:
    def __init__(self, home):
        self.home = Path(home)
        self.out_dir = self.home / "PDF"
        self.name = "stonetrace-" + uuid.uuid4().hex[:12]
        # Filters run as the user lp, who must be able to reach the spool below this directory.
        self.root = Path(tempfile.mkdtemp(prefix="stonetrace-cups-"))
        self.root.chmod(0o755)
        self.socket = self.root / "cups.sock"
        self.env = {"CUPS_SERVER": str(self.socket)}
        self.process = None
        self._system_conf = None

    # -- lifecycle -------------------------------------------------------------------------
    def start(self):
        reason = unavailable_reason()
        if reason:
            raise RuntimeError(reason)
        etc, spool, log = self.root / "etc", self.root / "spool", self.root / "log"
        for d in (etc, spool / "tmp", self.root / "cache", self.root / "run", log,
                  self.root / "cups-pdf" / "anon"):
            d.mkdir(parents=True)
        (etc / "cupsd.conf").write_text(
            f"Listen {self.socket}\n"
            "LogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
            "</Policy>\n")
        (etc / "cups-files.conf").write_text(
            f"ServerRoot {etc}\nRequestRoot {spool}\nTempDir {spool / 'tmp'}\n"
            f"CacheDir {self.root / 'cache'}\nStateDir {self.root / 'run'}\n"
            f"ErrorLog {log / 'error_log'}\nAccessLog {log / 'access_log'}\n"
            f"PageLog {log / 'page_log'}\n")

        backend_conf = (
            f"Out {self.out_dir}\n"
            f"AnonDirName {self.root / 'cups-pdf' / 'anon'}\n"
            f"Spool {self.root / 'cups-pdf' / 'spool'}\n"
            f"Log {self.root / 'cups-pdf'}\n"
            "Grp root\n")
        conf_name = f"cups-pdf-{self.name}.conf"
        command = [CUPSD, "-f", "-c", str(etc / "cupsd.conf"), "-s", str(etc / "cups-files.conf")]
        if _namespace_works():
            private_etc = self.root / "etc-cups"
            private_etc.mkdir()
            (private_etc / conf_name).write_text(backend_conf)
            command = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                       'mount --bind "$0" /etc/cups && exec "$@"', str(private_etc), *command]
        else:
            self._system_conf = Path("/etc/cups") / conf_name
            self._system_conf.write_text(backend_conf)

        # unshare and sh exec into cupsd, so the pid is the server's own.
        self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            deadline = time.monotonic() + 20
            while not self._scheduler_running():
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("cupsd did not start; see " + str(log / "error_log"))
                time.sleep(0.05)
            self._run("lpadmin", "-p", PRINTER, "-E", "-v", f"cups-pdf:/{self.name}", "-m",
                      PPD_MODEL)
            self._run("lpoptions", "-d", PRINTER)  # the default for the test's user (its HOME)
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process = None
        if self._system_conf:
            self._system_conf.unlink(missing_ok=True)
            self._system_conf = None
        shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def _scheduler_running(self):
        # lpstat -r ends with status 0 either way; only its words tell.
        if not self.socket.exists():
            return False
        out = self._run("lpstat", "-r", check=False).stdout
        return out.strip() == b"scheduler is running"

    # -- use -------------------------------------------------------------------------------
    def _run(self, *cmd, check=True):
        env = dict(os.environ, HOME=str(self.home), **self.env)
        return subprocess.run(list(cmd), env=env, check=check, capture_output=True, timeout=30)

    def pdfs(self):
        return sorted(self.out_dir.glob("*.pdf")) if self.out_dir.is_dir() else []

    def wait_pdf(self, timeout=30.0, count=1):
        """The `count`-th PDF the printer made, once it is complete (pdfinfo reads it)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pdfs = self.pdfs()
            if len(pdfs) >= count:
                newest = max(pdfs, key=lambda p: p.stat().st_mtime)
                if subprocess.run(["pdfinfo", str(newest)], capture_output=True).returncode == 0:
                    return newest
            time.sleep(0.1)
        raise AssertionError(f"no PDF from the printer within {timeout} s; jobs: "
                             + self._run("lpstat", "-W", "all", "-o", check=False).stdout.decode())
