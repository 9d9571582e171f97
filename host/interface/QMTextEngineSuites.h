/* The host's text-engine suites. The plug-in acquires all of them with its
 * required suites (it calls none), so a host must offer every one.
 * Expand QM_TEXT_ENGINE_SUITE(name, version) before including. */
#ifndef QM_HOST_INTERFACE_TEXT_ENGINE_SUITES_H
#define QM_HOST_INTERFACE_TEXT_ENGINE_SUITES_H

/* Number of entries in QM_TEXT_ENGINE_SUITES below, which now lists 91. Nothing ties the two
   together, so adding, removing or merging a suite entry means changing this count by hand. Code
   that sizes a table with this count and fills it from the list would otherwise hold too few slots
   or leave some unfilled. */
#define QM_TEXT_ENGINE_SUITE_COUNT 91

/* Each entry expands to QM_TEXT_ENGINE_SUITE(name, version): a string literal name and version 1.
   Entries carry no separators, so the caller's macro supplies any punctuation. For example, if
   QM_TEXT_ENGINE_SUITE(n, v) is defined as {n, v}, then writing {QM_TEXT_ENGINE_SUITES} yields 91
   initializers, the first being {"ATE Application Text Suite", 1}. That definition only needs to
   be in scope where QM_TEXT_ENGINE_SUITES is used. The trailing backslash of the last entry
   continues onto the end-comment line, so entries can be appended or reordered without editing the
   previous last line. */
#define QM_TEXT_ENGINE_SUITES \
  QM_TEXT_ENGINE_SUITE("ATE Application Text Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Application Paint Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Bool Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Character Style Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Composite Font Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Find Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Glyph Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Integer Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Kinsoku Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Line Cap Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Line Join Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Mojikumi Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Paragraph Style Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Real Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Text Frame Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Text Range Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Word Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Character Features Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Character Inspector Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Character Style Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Character Styles Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Character Styles Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Composite Font Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Composite Font Component Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Composite Font Components Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Composite Fonts Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Composite Fonts Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Document Text Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Document Text Resources Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Find Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Font Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Glyph Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Glyph Run Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Glyph Runs Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Glyph Runs Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Glyphs Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Glyphs Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Kinsoku Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Kinsoku Set Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Kinsoku Sets Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Kinsoku Sets Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Line Run Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Line Runs Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Line Runs Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE List Style Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE List Styles Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE List Styles Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Mojikumi Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Mojikumi Set Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Mojikumi Sets Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Mojikumi Sets Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Matrix Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraph Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraph Features Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraph Inspector Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraph Style Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraph Styles Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraph Styles Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraphs Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Paragraphs Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Spell Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Story Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Stories Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Stories Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Tab Stop Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Tab Stops Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Tab Stops Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Frame Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Frames Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Range Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Ranges Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Ranges Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Resources Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Words Iterator Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Word Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Words Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Array Stroke Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Stroke Features Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Hyphenation Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Hyphenation Dictionary Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Optical Kerning Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Baseline Grid Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Frame Grid Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Ruby Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Warichu Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Tate Chu Yoko Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Emphasis Mark Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Drop Cap Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Column Layout Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Text Wrap Suite", 1) \
  QM_TEXT_ENGINE_SUITE("ATE Undo Record Suite", 1) \
  /* end */

#endif
