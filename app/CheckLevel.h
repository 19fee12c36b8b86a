#pragma once

/// `sugar-isles check-level FILE [--level N]`: the level's warnings as one JSON object on
/// standard output. Exit status 0 when there are none, 1 when there are warnings, 2 when the
/// game would refuse the file or the command line is wrong.
int runCheckLevel(int argc, char** argv);
