"""A copy of the saver under Wine in a folder of its own, with its settings
file beside it (tools/lib/xwine/program.py's folder)."""

from xwine.program import ProgramFolder
from xwine.saver_settings import INI_NAME


class SaverFolder(ProgramFolder):
    """The program and a settings file of that text."""

    def __init__(self, program, settings):
        super().__init__(program, {INI_NAME: settings})

    @property
    def settings_file(self):
        return self.path / INI_NAME
