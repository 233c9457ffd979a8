// Points the title's and the level screen's hooks at the intro slides, the help pages and the
// story dialogue.
#pragma once

void Story_Install_Links();
