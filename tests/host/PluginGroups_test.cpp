// Live group objects in the reference host's document: made with their edit
// and result art, kept together, measured by what they show, and saved to
// and read back from SVG with the plug-in's data byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "document/Document.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"
#include "svg/SvgPluginGroups.h"

namespace {

using quillhost::ArtId;
using quillhost::ArtNode;
using quillhost::ArtType;
using quillhost::Document;
using quillhost::kNoArt;

// Adds a closed, axis-aligned square inside `into`, from its lower-left corner, with straight
// edges.
ArtId AddSquare(Document& doc, ArtId into, double left, double bottom, double size) {
  const ArtId path = *doc.newArt(ArtType::Path, kPlaceInsideOnTop, into);
  ArtNode* node = doc.edit(path);
  const AIRealPoint corners[] = {
      {left, bottom}, {left + size, bottom}, {left + size, bottom + size}, {left, bottom + size}};
  for (const AIRealPoint& p : corners) node->segments.push_back(AIPathSegment{p, p, p, 1});
  node->closed = true;
  return path;
}

// The plug-in's text uses tabs and CR LF; the escapes must bring back every
// byte, including ones an attribute would change.
const std::string kData = "$\t\r\nA\t8\r\nJ\t-0.500000\r\n%41 \"<&>' \xE3\x81\x82\x01";

// Holds the document and the ids of the group, the square in its edit art and the square in its
// result art.
struct LiveGroup {
  Document doc;
  ArtId group = kNoArt;
  ArtId source = kNoArt;
  ArtId shown = kNoArt;
};

LiveGroup MakeLiveGroup() {
  LiveGroup g;
  // The trailing blank in the group name is part of what the reopen test expects to survive.
  g.group = *g.doc.newPluginGroup("Quillmorph Rotate Mirror ver2 ", kPlaceInsideOnTop, kNoArt);
  ArtNode* node = g.doc.edit(g.group);
  node->pluginGroup.dataMajor = 1;
  node->pluginGroup.dataMinor = 0;
  node->pluginGroup.data = kData;
  // editArt and resultArt return the group's two containers, so each square is placed inside one
  // of them.
  g.source = AddSquare(g.doc, g.doc.editArt(g.group), 0, 0, 10);
  // The result square spans 100..120, far from the edit square's 0..10, so every bounds check
  // shows which art was measured.
  g.shown = AddSquare(g.doc, g.doc.resultArt(g.group), 100, 100, 20);
  return g;
}

TEST(PluginGroups, KeepTheirTwoArtsAndShowTheResult) {
  LiveGroup g = MakeLiveGroup();
  const ArtId editArt = g.doc.editArt(g.group);
  const ArtId resultArt = g.doc.resultArt(g.group);
  ASSERT_NE(editArt, kNoArt);
  ASSERT_NE(resultArt, kNoArt);
  // Only a plugin group has edit art. A path gives kNoArt.
  EXPECT_EQ(g.doc.editArt(g.source), kNoArt) << "a path has no edit art";
  // pluginGroupEditing maps art inside a group's edit art to that group. Art in the result art
  // maps to kNoArt.
  EXPECT_EQ(g.doc.pluginGroupEditing(g.source), g.group);
  EXPECT_EQ(g.doc.pluginGroupEditing(g.shown), kNoArt);

  // The two arts can be neither disposed nor moved on their own. newArt into the group itself
  // returns no value.
  EXPECT_FALSE(g.doc.dispose(editArt)) << "the edit art lives and dies with its group";
  EXPECT_FALSE(g.doc.dispose(resultArt));
  EXPECT_FALSE(g.doc.reorder(resultArt, kPlaceInsideOnTop, kNoArt));
  EXPECT_FALSE(g.doc.newArt(ArtType::Path, kPlaceInsideOnTop, g.group).has_value())
      << "nothing but the two arts goes into the group object itself";

  // The group is measured by its result art: left 100 and top 100+20=120.
  const auto box = g.doc.bounds(g.group);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->left, 100) << "the group measures what it shows";
  EXPECT_EQ(box->top, 120);
  const auto sourceBox = g.doc.bounds(editArt);
  ASSERT_TRUE(sourceBox.has_value());
  EXPECT_EQ(sourceBox->right, 10) << "the edit art measures itself";

  // Disposing the group removes both of its arts and everything inside them.
  EXPECT_TRUE(g.doc.dispose(g.group));
  EXPECT_FALSE(g.doc.exists(g.source));
  EXPECT_FALSE(g.doc.exists(resultArt));
}

TEST(PluginGroups, SurviveASaveAndReopenWithTheirDataAndBothArts) {
  const LiveGroup g = MakeLiveGroup();
  const std::string svg = quillhost::ExportSvg(g.doc);
  const quillhost::SvgImportResult reopened = quillhost::ImportSvg(svg);
  ASSERT_TRUE(reopened.document.has_value()) << (reopened.error ? reopened.error->ToString() : "");
  EXPECT_TRUE(reopened.warnings.empty());
  const Document& doc = *reopened.document;

  const auto top = doc.topLevelArt();
  ASSERT_EQ(top.size(), 1u);
  const ArtNode* group = doc.find(top[0]);
  ASSERT_EQ(group->type, ArtType::PluginGroup);
  EXPECT_EQ(group->pluginGroup.groupName, "Quillmorph Rotate Mirror ver2 ") << "the trailing blank is kept";
  EXPECT_EQ(group->pluginGroup.dataMajor, 1);
  EXPECT_EQ(group->pluginGroup.dataMinor, 0);
  EXPECT_EQ(group->pluginGroup.data, kData);
  // The group's private SVG attributes are read into pluginGroup fields rather than stored among
  // the kept attributes.
  EXPECT_TRUE(group->keptAttributes.empty()) << "the private attributes are read, not carried along";

  const ArtNode* editArt = doc.find(doc.editArt(group->id));
  const ArtNode* resultArt = doc.find(doc.resultArt(group->id));
  ASSERT_EQ(editArt->children.size(), 1u);
  ASSERT_EQ(resultArt->children.size(), 1u);
  EXPECT_EQ(editArt->userAttr & kArtHidden, 0) << "the edit art is written hidden but is not hidden art";
  const ArtNode* source = doc.find(editArt->children[0]);
  EXPECT_EQ(source->userAttr & kArtHidden, 0);
  EXPECT_EQ(source->segments.size(), 4u);
  const auto box = doc.bounds(group->id);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->left, 100);
  EXPECT_EQ(box->right, 120);

  // Written again, the file says the same.
  EXPECT_EQ(quillhost::ExportSvg(doc), svg);
}

// Each case damages one fragment of the exported SVG. The file must still open with exactly one
// warning. The data is cleared and the version reset to 0, while the saved result art stays.
TEST(PluginGroups, DamagedDataInAFileIsKeptEmptyWithAWarning) {
  const LiveGroup g = MakeLiveGroup();
  const std::string svg = quillhost::ExportSvg(g.doc);
  struct Case {
    const char* name;
    std::string from;
    std::string to;
  } cases[] = {
      {"a cut escape", "data=\"$%09", "data=\"$%0"},
      {"an escape that is not hex", "data=\"$%09", "data=\"$%0G"},
      {"a version without a point", "group-version=\"1.0\"", "group-version=\"10\""},
      {"a version that is not a number", "group-version=\"1.0\"", "group-version=\"one.0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = svg;
    const std::size_t at = damaged.find(c.from);
    // The fragment must be present, otherwise the case would reopen an undamaged file and prove
    // nothing.
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, c.from.size(), c.to);
    const quillhost::SvgImportResult reopened = quillhost::ImportSvg(damaged);
    ASSERT_TRUE(reopened.document.has_value());
    EXPECT_EQ(reopened.warnings.size(), 1u);
    const Document& doc = *reopened.document;
    const ArtNode* group = doc.find(doc.topLevelArt().at(0));
    EXPECT_EQ(group->type, ArtType::PluginGroup);
    EXPECT_EQ(group->pluginGroup.dataMajor, 0);
    EXPECT_TRUE(group->pluginGroup.data.empty());
    EXPECT_EQ(doc.find(doc.resultArt(group->id))->children.size(), 1u) << "the saved result stays";
  }
}

TEST(GroupDataAttribute, EscapesEveryByteAnAttributeWouldChange) {
  // Tab, CR, LF, % and the XML-special characters become % followed by two uppercase hex digits.
  EXPECT_EQ(quillhost::EncodeGroupDataAttribute("a\tb\r\n%\"<&>'"), "a%09b%0D%0A%25%22%3C%26%3E%27");
  // Decoding also accepts lowercase hex.
  EXPECT_EQ(quillhost::DecodeGroupDataAttribute("%e3%81%82"), std::string("\xE3\x81\x82"));
  // An escape with fewer than two hex digits gives an empty optional rather than partial text.
  EXPECT_FALSE(quillhost::DecodeGroupDataAttribute("%").has_value());
  EXPECT_FALSE(quillhost::DecodeGroupDataAttribute("ab%4").has_value());
}

}  // namespace
