// Where tests find the repository's files and the built programs.
#pragma once

#ifndef QM_SOURCE_DIR
#error "QM_SOURCE_DIR is set by the test build"
#endif
