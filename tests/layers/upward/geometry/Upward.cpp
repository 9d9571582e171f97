// A file of the lowest layer reaching into the shell: the layering check
// must refuse this tree.
#include "shell/Entry.h"
