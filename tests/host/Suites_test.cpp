// The suites as the plug-in calls them: through qm::Suites().
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "QMCodes.h"
#include "QMTextEngineSuites.h"
#include "hostapi/HostSuites.h"
#include "support/HostSession.h"

namespace {

using quillhost::ArtId;
using quillhost::ArtType;

// A handle value the document never issued. The suites answer kBadArtErr or false for it, so
// handles are checked against the document before use.
const AIArtHandle kForeignArt = reinterpret_cast<AIArtHandle>(static_cast<std::uintptr_t>(0xdeadbeef));

// Fixture for calling suites the way the plug-in does. The document and the helpers addPath,
// handle, segments and doc come from the session; s() reads the suite table.
class SuitesTest : public HostSession {
 protected:
  const qm::HostSuites& s() const { return qm::Suites(); }

  // A stale handle: art that existed and was disposed of.
  AIArtHandle stale() {
    // Adding a path and then disposing of it leaves a handle value that once was valid and no
    // longer is.
    const ArtId gone = addPath(std::vector<AIRealPoint>{{0, 0}}, false);
    doc().dispose(gone);
    return handle(gone);
  }
};

TEST_F(SuitesTest, EverySlotIsFilled) {
  const void* slots[] = {s().access,    s().plugins, s().notifier,   s().context, s().user,  s().realMath,
                         s().transformArt, s().art,  s().document,   s().matchingArt, s().mdMemory, s().path,
                         s().pathStyle, s().hitTest, s().layer,      s().undo,    s().blocks, s().expand, s().random};
  // A null slot here means the table was handed out with a suite missing.
  for (const void* slot : slots) EXPECT_NE(slot, nullptr);
}

// ---- Path

TEST_F(SuitesTest, PathSegmentsReadWriteInsertDelete) {
  // A closed path of three corners at (0,0), (10,0) and (10,10).
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {10, 0}, {10, 10}}, true);
  const AIArtHandle h = handle(p);
  int16_t count = 0;
  ASSERT_EQ(s().path->GetPathSegmentCount(h, &count), qm::kNoErr);
  EXPECT_EQ(count, 3);

  AIPathSegment read[2];
  // Reads two segments starting at index 1, so read[0] is (10,0) and read[1] is (10,10).
  ASSERT_EQ(s().path->GetPathSegments(h, 1, 2, read), qm::kNoErr);
  EXPECT_EQ(read[0].p.h, 10);
  EXPECT_EQ(read[1].p.v, 10);

  const AIPathSegment inserted[] = {Corner(5, -5), Corner(6, -6)};
  // Inserting two at index 1 shifts the rest up, giving (0,0), (5,-5), (6,-6), (10,0), (10,10);
  // the old index 1 is now at index 3.
  ASSERT_EQ(s().path->InsertPathSegments(h, 1, 2, inserted), qm::kNoErr);
  auto now = segments(p);
  ASSERT_EQ(now.size(), 5u);
  EXPECT_EQ(now[1].p.h, 5);
  EXPECT_EQ(now[3].p.h, 10);

  const AIPathSegment moved = Corner(1, 1);
  // Moves segment 0 to (1,1), then deletes the two inserted segments at indexes 1 and 2, which
  // leaves (1,1), (10,0), (10,10).
  ASSERT_EQ(s().path->SetPathSegments(h, 0, 1, &moved), qm::kNoErr);
  ASSERT_EQ(s().path->DeletePathSegments(h, 1, 2), qm::kNoErr);
  now = segments(p);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0].p.h, 1);
  EXPECT_EQ(now[1].p.h, 10);

  // An index equal to the count appends. One past the count is out of range, as the error table
  // below shows.
  ASSERT_EQ(s().path->InsertPathSegments(h, 3, 1, &moved), qm::kNoErr);  // at the end
  EXPECT_EQ(segments(p).back().p.h, 1);
}

TEST_F(SuitesTest, PathCountGrowsWithRetractedSegmentsAtTheLastAnchor) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {4, 3}}, false);
  // Growing from 2 to 4 segments fills the new ones with copies of the last anchor (4,3), with
  // both handles on the anchor.
  ASSERT_EQ(s().path->SetPathSegmentCount(handle(p), 4), qm::kNoErr);
  const auto grown = segments(p);
  ASSERT_EQ(grown.size(), 4u);
  for (std::size_t i = 2; i < 4; ++i) {
    EXPECT_EQ(grown[i].p.h, 4);
    EXPECT_EQ(grown[i].in.v, 3);
    EXPECT_EQ(grown[i].out.h, 4);
  }
  // The same call shrinks the path as well.
  ASSERT_EQ(s().path->SetPathSegmentCount(handle(p), 1), qm::kNoErr);
  EXPECT_EQ(segments(p).size(), 1u);
}

TEST_F(SuitesTest, PathClosedFlag) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {4, 3}}, false);
  // Starts at 1 so that the check shows GetPathClosed writing 0, not merely leaving the variable
  // alone.
  AIBoolean closedFlag = 1;
  ASSERT_EQ(s().path->GetPathClosed(handle(p), &closedFlag), qm::kNoErr);
  EXPECT_EQ(closedFlag, 0);
  ASSERT_EQ(s().path->SetPathClosed(handle(p), 1), qm::kNoErr);
  EXPECT_TRUE(closed(p));
}

TEST_F(SuitesTest, PathErrorsChangeNothing) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {10, 0}, {10, 10}}, true);
  // An empty group for the wrong-type cases: a group has no segments to count and cannot be
  // closed.
  const ArtId group = *doc().newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  const AIArtHandle h = handle(p);
  const AIArtHandle gone = stale();
  AIPathSegment buffer[4] = {Corner(1, 1), Corner(2, 2), Corner(3, 3), Corner(4, 4)};
  AIPathSegment nan = Corner(std::numeric_limits<double>::quiet_NaN(), 0);
  int16_t count = 0;
  struct Case {
    const char* name;
    ASErr expected;
    ASErr actual;
  };
  // Document snapshot taken by value; after every failing call the document must still match it,
  // so no error leaves a partial change behind.
  const quillhost::Document before = doc();
  // The calls run while the array is built, and since each one fails the path keeps its three
  // segments throughout. With three segments, reading 2 from index 2 needs index 3 and is out of
  // range, writing 3 from index 1 runs past the end, inserting at 4 passes the append point, and
  // inserting 32767 would make 32770, more than an int16_t count holds.
  const Case cases[] = {
      {"count of a stale handle", qm::kBadArtErr, s().path->GetPathSegmentCount(gone, &count)},
      {"count of a foreign handle", qm::kBadArtErr, s().path->GetPathSegmentCount(kForeignArt, &count)},
      {"count of a null handle", qm::kBadArtErr, s().path->GetPathSegmentCount(nullptr, &count)},
      {"count of a group", qm::kWrongArtTypeErr, s().path->GetPathSegmentCount(handle(group), &count)},
      {"count into null", qm::kBadParameterErr, s().path->GetPathSegmentCount(h, nullptr)},
      {"read past the end", qm::kIndexOutOfRangeErr, s().path->GetPathSegments(h, 2, 2, buffer)},
      {"read at a negative index", qm::kIndexOutOfRangeErr, s().path->GetPathSegments(h, -1, 1, buffer)},
      {"read a negative count", qm::kIndexOutOfRangeErr, s().path->GetPathSegments(h, 0, -1, buffer)},
      {"read into null", qm::kBadParameterErr, s().path->GetPathSegments(h, 0, 1, nullptr)},
      {"write past the end", qm::kIndexOutOfRangeErr, s().path->SetPathSegments(h, 1, 3, buffer)},
      {"write from null", qm::kBadParameterErr, s().path->SetPathSegments(h, 0, 1, nullptr)},
      {"write a NaN", qm::kBadParameterErr, s().path->SetPathSegments(h, 0, 1, &nan)},
      {"write to a stale handle", qm::kBadArtErr, s().path->SetPathSegments(gone, 0, 1, buffer)},
      {"insert past the end", qm::kIndexOutOfRangeErr, s().path->InsertPathSegments(h, 4, 1, buffer)},
      {"insert a negative count", qm::kIndexOutOfRangeErr, s().path->InsertPathSegments(h, 0, -2, buffer)},
      {"insert from null", qm::kBadParameterErr, s().path->InsertPathSegments(h, 0, 1, nullptr)},
      {"insert a NaN", qm::kBadParameterErr, s().path->InsertPathSegments(h, 0, 1, &nan)},
      {"insert beyond 32767", qm::kTooManySegmentsErr, s().path->InsertPathSegments(h, 0, 32767, buffer)},
      {"delete past the end", qm::kIndexOutOfRangeErr, s().path->DeletePathSegments(h, 2, 2)},
      {"delete at a negative index", qm::kIndexOutOfRangeErr, s().path->DeletePathSegments(h, -1, 1)},
      {"set a negative count", qm::kBadParameterErr, s().path->SetPathSegmentCount(h, -1)},
      {"closed into null", qm::kBadParameterErr, s().path->GetPathClosed(h, nullptr)},
      {"close a group", qm::kWrongArtTypeErr, s().path->SetPathClosed(handle(group), 1)},
  };
  // Runs the checks after all the calls, labelling each failure with its case name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
  // sameContent compares the live document with the snapshot taken before the calls.
  EXPECT_TRUE(doc().sameContent(before));
}

TEST_F(SuitesTest, PathHoldsUpTo32767Segments) {
  const ArtId p = addPath(std::vector<AIRealPoint>{}, false);
  // The largest int16_t is the most segments a path can hold; at that count, inserting one more
  // answers kTooManySegmentsErr.
  ASSERT_EQ(s().path->SetPathSegmentCount(handle(p), std::numeric_limits<int16_t>::max()), qm::kNoErr);
  int16_t count = 0;
  ASSERT_EQ(s().path->GetPathSegmentCount(handle(p), &count), qm::kNoErr);
  EXPECT_EQ(count, 32767);
  const AIPathSegment one = Corner(0, 0);
  EXPECT_EQ(s().path->InsertPathSegments(handle(p), 0, 1, &one), qm::kTooManySegmentsErr);
}

// ---- Art

TEST_F(SuitesTest, NewArtPlacesAndReportsTypes) {
  AILayerHandle layer = nullptr;
  // The first art of the current layer is that layer's group. Its parent is null, as checked at
  // the end of this test.
  ASSERT_EQ(s().layer->GetCurrentLayer(&layer), qm::kNoErr);
  AIArtHandle layerGroup = nullptr;
  ASSERT_EQ(s().art->GetFirstArtOfLayer(layer, &layerGroup), qm::kNoErr);
  int16_t type = 0;
  ASSERT_EQ(s().art->GetArtType(layerGroup, &type), qm::kNoErr);
  EXPECT_EQ(type, kGroupArt);

  AIArtHandle compound = nullptr;
  // kPlaceInsideOnTop makes the new art the topmost child of the prep, and kPlaceAbove puts it
  // directly above its prep, so second ends up above first inside the compound path.
  ASSERT_EQ(s().art->NewArt(kCompoundPathArt, kPlaceInsideOnTop, layerGroup, &compound), qm::kNoErr);
  AIArtHandle first = nullptr;
  AIArtHandle second = nullptr;
  ASSERT_EQ(s().art->NewArt(kPathArt, kPlaceInsideOnTop, compound, &first), qm::kNoErr);
  ASSERT_EQ(s().art->NewArt(kPathArt, kPlaceAbove, first, &second), qm::kNoErr);
  int16_t count = -1;
  // New path art starts with zero segments.
  ASSERT_EQ(s().path->GetPathSegmentCount(first, &count), qm::kNoErr);
  EXPECT_EQ(count, 0);

  // First child is the topmost; siblings walk down the paint order.
  AIArtHandle got = nullptr;
  ASSERT_EQ(s().art->GetArtFirstChild(compound, &got), qm::kNoErr);
  EXPECT_EQ(got, second);
  ASSERT_EQ(s().art->GetArtSibling(second, &got), qm::kNoErr);
  EXPECT_EQ(got, first);
  ASSERT_EQ(s().art->GetArtSibling(first, &got), qm::kNoErr);
  EXPECT_EQ(got, nullptr);
  // Going back from first leads to second, and the last child is the bottommost, which is first.
  ASSERT_EQ(s().art->GetArtPriorSibling(first, &got), qm::kNoErr);
  EXPECT_EQ(got, second);
  ASSERT_EQ(s().art->GetArtLastChild(compound, &got), qm::kNoErr);
  EXPECT_EQ(got, first);
  ASSERT_EQ(s().art->GetArtParent(first, &got), qm::kNoErr);
  EXPECT_EQ(got, compound);
  ASSERT_EQ(s().art->GetArtParent(compound, &got), qm::kNoErr);
  EXPECT_EQ(got, layerGroup);
  // The layer group is the root of the tree: its parent is null with no error.
  ASSERT_EQ(s().art->GetArtParent(layerGroup, &got), qm::kNoErr);
  EXPECT_EQ(got, nullptr);
  // A path has no children, so the first child is null with no error.
  ASSERT_EQ(s().art->GetArtFirstChild(first, &got), qm::kNoErr);
  EXPECT_EQ(got, nullptr);
}

TEST_F(SuitesTest, TextPathParentIsReported) {
  AIArtHandle textPath = nullptr;
  AIArtHandle path = nullptr;
  // Accepts a null prep, and makes the text path the parent of the path placed inside it.
  ASSERT_EQ(s().art->NewArt(kTextPathArt, kPlaceInsideOnTop, nullptr, &textPath), qm::kNoErr);
  ASSERT_EQ(s().art->NewArt(kPathArt, kPlaceInsideOnTop, textPath, &path), qm::kNoErr);
  AIArtHandle parent = nullptr;
  int16_t type = 0;
  ASSERT_EQ(s().art->GetArtParent(path, &parent), qm::kNoErr);
  ASSERT_EQ(s().art->GetArtType(parent, &type), qm::kNoErr);
  EXPECT_EQ(type, kTextPathArt);
}

TEST_F(SuitesTest, DisposedArtIsNoLongerValid) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}}, false);
  // ValidArt answers a boolean, never an error code, so null and foreign handles simply give
  // false.
  EXPECT_TRUE(s().art->ValidArt(handle(p)));
  ASSERT_EQ(s().art->DisposeArt(handle(p)), qm::kNoErr);
  EXPECT_FALSE(s().art->ValidArt(handle(p)));
  EXPECT_FALSE(s().art->ValidArt(nullptr));
  EXPECT_FALSE(s().art->ValidArt(kForeignArt));
  // Disposing of the same handle a second time is a bad-art error.
  EXPECT_EQ(s().art->DisposeArt(handle(p)), qm::kBadArtErr);
}

TEST_F(SuitesTest, UserAttributesSetOnlyTheMaskedBits) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}}, false, /*selected=*/false);
  // The second argument is the mask of bits to change. Locked is set in the new value but left out
  // of the mask, so it stays clear.
  ASSERT_EQ(s().art->SetArtUserAttr(handle(p), kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected | kArtLocked), qm::kNoErr);
  int32_t attr = 0;
  // A mask of ~0 reads every bit.
  ASSERT_EQ(s().art->GetArtUserAttr(handle(p), ~0, &attr), qm::kNoErr);
  EXPECT_EQ(attr, kArtSelected | kArtFullySelected);
  // Clearing only fully-selected leaves selected set.
  ASSERT_EQ(s().art->SetArtUserAttr(handle(p), kArtFullySelected, 0), qm::kNoErr);
  ASSERT_EQ(s().art->GetArtUserAttr(handle(p), kArtSelected | kArtFullySelected, &attr), qm::kNoErr);
  EXPECT_EQ(attr, kArtSelected);
}

TEST_F(SuitesTest, ArtErrors) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}}, false);
  // An empty group, for which bounds cannot be computed.
  const ArtId empty = *doc().newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  const AIArtHandle gone = stale();
  AILayerHandle layer = nullptr;
  s().layer->GetCurrentLayer(&layer);
  AIArtHandle out = nullptr;
  int16_t type = 0;
  int32_t attr = 0;
  AIRealRect box{};
  // A layer handle value the document never issued.
  const AILayerHandle badLayer = reinterpret_cast<AILayerHandle>(static_cast<std::uintptr_t>(77));
  const quillhost::Document before = doc();
  struct Case {
    const char* name;
    ASErr expected;
    ASErr actual;
  };
  // Every case must fail with its own code. Placing inside a path, an order that is not a known
  // placement, a null out pointer, and disposing of a layer's own group are bad parameters;
  // unknown or negative art types are wrong types; stale and foreign handles are bad art.
  const Case cases[] = {
      {"new art into null", qm::kBadParameterErr, s().art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, nullptr)},
      {"new art of an unknown type", qm::kWrongArtTypeErr, s().art->NewArt(42, kPlaceInsideOnTop, nullptr, &out)},
      {"new art of a negative type", qm::kWrongArtTypeErr, s().art->NewArt(-1, kPlaceInsideOnTop, nullptr, &out)},
      {"new art by a stale prep", qm::kBadArtErr, s().art->NewArt(kPathArt, kPlaceAbove, gone, &out)},
      {"new art inside a path", qm::kBadParameterErr, s().art->NewArt(kPathArt, kPlaceInsideOnTop, handle(p), &out)},
      {"new art by a bad order", qm::kBadParameterErr, s().art->NewArt(kPathArt, 99, handle(p), &out)},
      {"dispose a layer group", qm::kBadParameterErr, [&] {
         // The lambda runs at once, so finding the layer group and trying to dispose of it is one
         // more entry in the table.
         AIArtHandle g = nullptr;
         s().art->GetFirstArtOfLayer(layer, &g);
         return s().art->DisposeArt(g);
       }()},
      {"dispose a foreign handle", qm::kBadArtErr, s().art->DisposeArt(kForeignArt)},
      {"type into null", qm::kBadParameterErr, s().art->GetArtType(handle(p), nullptr)},
      {"type of a stale handle", qm::kBadArtErr, s().art->GetArtType(gone, &type)},
      {"attributes into null", qm::kBadParameterErr, s().art->GetArtUserAttr(handle(p), 1, nullptr)},
      {"attributes of a stale handle", qm::kBadArtErr, s().art->GetArtUserAttr(gone, 1, &attr)},
      {"set attributes of a stale handle", qm::kBadArtErr, s().art->SetArtUserAttr(gone, 1, 1)},
      {"parent into null", qm::kBadParameterErr, s().art->GetArtParent(handle(p), nullptr)},
      {"sibling of a stale handle", qm::kBadArtErr, s().art->GetArtSibling(gone, &out)},
      {"bounds of an empty group", qm::kBadParameterErr, s().art->GetArtBounds(handle(empty), &box)},
      {"bounds into null", qm::kBadParameterErr, s().art->GetArtBounds(handle(p), nullptr)},
      {"first art of a bad layer", qm::kBadParameterErr, s().art->GetFirstArtOfLayer(badLayer, &out)},
      {"first art of a null layer", qm::kBadParameterErr, s().art->GetFirstArtOfLayer(nullptr, &out)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
  EXPECT_TRUE(doc().sameContent(before));
  // No failing NewArt wrote its out handle.
  EXPECT_EQ(out, nullptr);
}

TEST_F(SuitesTest, SuitesAnswerNoDocument) {
  // With no document open, the calls that need one answer kNoDocumentErr before checking their
  // other arguments; with a document, the null handle here would give kBadArtErr.
  host().closeDocument();
  int16_t count = 0;
  AIArtHandle out = nullptr;
  AILayerHandle layer = nullptr;
  EXPECT_EQ(s().path->GetPathSegmentCount(nullptr, &count), qm::kNoDocumentErr);
  EXPECT_EQ(s().art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &out), qm::kNoDocumentErr);
  EXPECT_EQ(s().layer->GetCurrentLayer(&layer), qm::kNoDocumentErr);
  EXPECT_EQ(s().document->RedrawDocument(), qm::kNoDocumentErr);
  EXPECT_EQ(s().undo->UndoChanges(), qm::kNoDocumentErr);
  // ValidArt has no error to report, so it answers false.
  EXPECT_FALSE(s().art->ValidArt(out));
}

// ---- Layer and document

TEST_F(SuitesTest, LayersAndDocument) {
  // With two layers, the current layer is the one at index 1.
  doc().addLayer("Layer 2");
  int32_t count = 0;
  ASSERT_EQ(s().layer->CountLayers(&count), qm::kNoErr);
  EXPECT_EQ(count, 2);
  AILayerHandle current = nullptr;
  AILayerHandle second = nullptr;
  ASSERT_EQ(s().layer->GetCurrentLayer(&current), qm::kNoErr);
  ASSERT_EQ(s().layer->GetNthLayer(1, &second), qm::kNoErr);
  EXPECT_EQ(current, second);
  // Valid layer indices run from 0 to count-1, so 2 and -1 are both out of range.
  EXPECT_EQ(s().layer->GetNthLayer(2, &second), qm::kIndexOutOfRangeErr);
  EXPECT_EQ(s().layer->GetNthLayer(-1, &second), qm::kIndexOutOfRangeErr);
  EXPECT_EQ(s().layer->CountLayers(nullptr), qm::kBadParameterErr);

  ASSERT_EQ(s().document->RedrawDocument(), qm::kNoErr);
  // The host counts each RedrawDocument, which lets the test see that a redraw was asked for.
  EXPECT_EQ(host().redrawCount(), 1);
  doc().setRulerUnits(kMillimetersUnits);
  int16_t units = 0;
  ASSERT_EQ(s().document->GetDocumentRulerUnits(&units), qm::kNoErr);
  EXPECT_EQ(units, kMillimetersUnits);
  EXPECT_EQ(s().document->GetDocumentRulerUnits(nullptr), qm::kBadParameterErr);
}

// ---- Path style

TEST_F(SuitesTest, PathStyleRoundTripsAndRejectsNonsense) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {1, 1}}, false);
  AIPathStyle style{};
  // A path made by addPath starts filled and not stroked.
  ASSERT_EQ(s().pathStyle->GetPathStyle(handle(p), &style), qm::kNoErr);
  EXPECT_TRUE(style.fillPaint);
  EXPECT_FALSE(style.strokePaint);
  style.strokePaint = 1;
  style.strokeWidth = 2.5;
  style.join = kRoundJoin;
  ASSERT_EQ(s().pathStyle->SetPathStyle(handle(p), &style), qm::kNoErr);
  EXPECT_EQ(doc().find(p)->style.strokeWidth, 2.5);
  EXPECT_EQ(doc().find(p)->style.join, kRoundJoin);

  struct Case {
    const char* name;
    void (*spoil)(AIPathStyle&);
  };
  // Each case spoils one field of a valid style. SetPathStyle must refuse it and keep the stored
  // width of 2.5, so a bad style is never partly applied.
  const Case cases[] = {
      {"negative width", [](AIPathStyle& st) { st.strokeWidth = -1; }},
      {"NaN width", [](AIPathStyle& st) { st.strokeWidth = std::nan(""); }},
      {"unknown cap", [](AIPathStyle& st) { st.cap = 7; }},
      {"unknown join", [](AIPathStyle& st) { st.join = -1; }},
      {"colour above 1", [](AIPathStyle& st) { st.fillColor.red = 2; }},
      {"miter limit below 1", [](AIPathStyle& st) { st.miterLimit = 0.5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AIPathStyle bad = style;
    c.spoil(bad);
    EXPECT_EQ(s().pathStyle->SetPathStyle(handle(p), &bad), qm::kBadParameterErr);
    EXPECT_EQ(doc().find(p)->style.strokeWidth, 2.5);
  }
  const ArtId group = *doc().newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  // A group has no path style to read.
  EXPECT_EQ(s().pathStyle->GetPathStyle(handle(group), &style), qm::kWrongArtTypeErr);
  EXPECT_EQ(s().pathStyle->GetPathStyle(handle(p), nullptr), qm::kBadParameterErr);
  EXPECT_EQ(s().pathStyle->SetPathStyle(handle(p), nullptr), qm::kBadParameterErr);
}

// ---- Transform art

TEST_F(SuitesTest, TransformMovesEveryPointAndScalesStrokes) {
  const ArtId group = *doc().newArt(ArtType::Group, kPlaceInsideOnTop, quillhost::kNoArt);
  const ArtId p = *doc().newArt(ArtType::Path, kPlaceInsideOnTop, group);
  // One smooth anchor at (1,0), with its in handle at (0,0) and its out handle at (2,0).
  doc().edit(p)->segments = {Smooth({1, 0}, {0, 0}, {2, 0})};
  AIRealMatrix m{};
  // A quarter turn followed by a shift of (10,0): the anchor (1,0) turns to (0,1) and lands at
  // (10,1), the out handle (2,0) lands at (10,2), and the in handle (0,0) at (10,0).
  s().realMath->AIRealMatrixSetRotate(&m, M_PI / 2);
  s().realMath->AIRealMatrixConcatTranslate(&m, 10, 0);
  // Transforming the group reaches the path inside it, and a line scale of 2 leaves the stroke
  // width at 2.
  ASSERT_EQ(s().transformArt->TransformArt(handle(group), &m, 2, 15), qm::kNoErr);
  const AIPathSegment seg = segments(p)[0];
  EXPECT_NEAR(seg.p.h, 10, 1e-12);
  EXPECT_NEAR(seg.p.v, 1, 1e-12);
  EXPECT_NEAR(seg.out.v, 2, 1e-12);
  EXPECT_NEAR(seg.in.v, 0, 1e-12);
  EXPECT_EQ(doc().find(p)->style.strokeWidth, 2);

  // An infinite offset, a null matrix, a negative line scale and a stale handle must each fail and
  // leave the document unchanged.
  AIRealMatrix bad = m;
  bad.tx = std::numeric_limits<double>::infinity();
  const quillhost::Document before = doc();
  EXPECT_EQ(s().transformArt->TransformArt(handle(p), &bad, 1, 15), qm::kBadParameterErr);
  EXPECT_EQ(s().transformArt->TransformArt(handle(p), nullptr, 1, 15), qm::kBadParameterErr);
  EXPECT_EQ(s().transformArt->TransformArt(handle(p), &m, -1, 15), qm::kBadParameterErr);
  EXPECT_EQ(s().transformArt->TransformArt(stale(), &m, 1, 15), qm::kBadArtErr);
  EXPECT_TRUE(doc().sameContent(before));

  // A finite matrix that would carry a point of the group beyond the number
  // range moves nothing, not even the art that would stay finite.
  const ArtId far = *doc().newArt(ArtType::Path, kPlaceInsideOnTop, group);
  // Scaling 1e300 by 1e10 gives 1e310, which is past the largest double.
  doc().edit(far)->segments = {Smooth({1e300, 0}, {1e300, 0}, {1e300, 0})};
  const quillhost::Document wide = doc();
  AIRealMatrix huge{};
  s().realMath->AIRealMatrixSetScale(&huge, 1e10, 1e10);
  EXPECT_EQ(s().transformArt->TransformArt(handle(group), &huge, 1, 15), qm::kBadParameterErr);
  EXPECT_TRUE(doc().sameContent(wide));
}

// ---- Real math

TEST_F(SuitesTest, RealMathIsPlainArithmetic) {
  const AIRealMathSuite& m = *s().realMath;
  const AIRealPoint o{1, 1};
  const AIRealPoint q{1, 3};
  // From (1,1) to (1,3) the line runs along v only, so the angle is pi/2 and the length is 2.
  EXPECT_DOUBLE_EQ(m.AIRealPointAngle(&o, &q), M_PI / 2);
  EXPECT_DOUBLE_EQ(m.AIRealPointLength(&o, &q), 2);
  AIRealPoint r{};
  // Length 2 at angle pi gives (-2,0), within rounding.
  m.AIRealPointLengthAngle(2, M_PI, &r);
  EXPECT_NEAR(r.h, -2, 1e-15);
  EXPECT_NEAR(r.v, 0, 1e-15);
  EXPECT_TRUE(m.AIRealPointEqual(&o, &o));
  EXPECT_FALSE(m.AIRealPointEqual(&o, &q));
  EXPECT_DOUBLE_EQ(m.AIRealSin(M_PI / 6), std::sin(M_PI / 6));
  EXPECT_DOUBLE_EQ(m.AIRealCos(M_PI / 3), std::cos(M_PI / 3));
  // Null arguments answer zero and write nothing.
  EXPECT_EQ(m.AIRealPointAngle(nullptr, &q), 0);
  EXPECT_EQ(m.AIRealPointLength(&o, nullptr), 0);
  // Even two null points compare as unequal.
  EXPECT_FALSE(m.AIRealPointEqual(nullptr, nullptr));
  m.AIRealPointLengthAngle(1, 0, nullptr);
  // These calls return nothing; the test passes as long as they cope with their null pointers.
  m.AIRealMatrixXformPoint(nullptr, &o, &r);
  m.AIRealMatrixSetIdentity(nullptr);
}

// The first draws are pinned: a seeded effect must give the same art on
// every machine, so the generator may not change with the platform.
TEST_F(SuitesTest, RandomSequenceIsFixedBySeed) {
  const AIRandomSuite& r = *s().random;
  const struct {
    int32_t seed;
    std::array<double, 2> first;
  } cases[] = {{12345, {0.1330796686614273, 0.20481663336165912}}, {-1, {0.4519231102166881, 0.37939852594286383}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    r.SetRndSeed(c.seed);
    // GetRndSeed reads back the seed that was just set.
    EXPECT_EQ(r.GetRndSeed(), c.seed);
    EXPECT_EQ(r.FloatRnd(), c.first[0]);
    EXPECT_EQ(r.FloatRnd(), c.first[1]);
  }
  // Reseeding restarts; a neighbouring seed gives a different sequence.
  std::array<double, 64> a{}, b{}, c{};
  r.SetRndSeed(7);
  for (double& x : a) x = r.FloatRnd();
  r.SetRndSeed(7);
  for (double& x : b) x = r.FloatRnd();
  r.SetRndSeed(8);
  for (double& x : c) x = r.FloatRnd();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Every draw lies in [0, 1).
  for (double x : a) {
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
}

TEST_F(SuitesTest, MatrixConcatenationAppliesChangesInOrder) {
  const AIRealMathSuite& m = *s().realMath;
  struct Case {
    const char* name;
    void (*build)(const AIRealMathSuite&, AIRealMatrix&);
    AIRealPoint in;
    AIRealPoint expected;
  };
  // Concatenation applies the new step after the ones already in the matrix. Translating (1,1) by
  // (1,0) gives (2,1), and scaling by 2 then gives (4,2); scaling first gives (2,2), and
  // translating then gives (3,2).
  const Case cases[] = {
      {"identity", [](const AIRealMathSuite& s, AIRealMatrix& x) { s.AIRealMatrixSetIdentity(&x); }, {3, 4}, {3, 4}},
      {"translate", [](const AIRealMathSuite& s, AIRealMatrix& x) { s.AIRealMatrixSetTranslate(&x, 1, -2); }, {3, 4}, {4, 2}},
      {"scale", [](const AIRealMathSuite& s, AIRealMatrix& x) { s.AIRealMatrixSetScale(&x, 2, -1); }, {3, 4}, {6, -4}},
      {"rotate a quarter turn counter-clockwise", [](const AIRealMathSuite& s, AIRealMatrix& x) { s.AIRealMatrixSetRotate(&x, M_PI / 2); }, {1, 0}, {0, 1}},
      {"translate then scale",
       [](const AIRealMathSuite& s, AIRealMatrix& x) {
         s.AIRealMatrixSetTranslate(&x, 1, 0);
         s.AIRealMatrixConcatScale(&x, 2, 2);
       },
       {1, 1}, {4, 2}},
      {"scale then translate",
       [](const AIRealMathSuite& s, AIRealMatrix& x) {
         s.AIRealMatrixSetScale(&x, 2, 2);
         s.AIRealMatrixConcatTranslate(&x, 1, 0);
       },
       {1, 1}, {3, 2}},
      {"rotate about a pivot",
       [](const AIRealMathSuite& s, AIRealMatrix& x) {
         // Moving the pivot (1,1) to the origin, turning half a turn and moving back takes (2,1)
         // to (1,0), then to (-1,0), then to (0,1).
         s.AIRealMatrixSetTranslate(&x, -1, -1);
         s.AIRealMatrixConcatRotate(&x, M_PI);
         s.AIRealMatrixConcatTranslate(&x, 1, 1);
       },
       {2, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // x starts zeroed; each builder sets it with a Set call before any Concat.
    AIRealMatrix x{};
    c.build(m, x);
    AIRealPoint out{};
    m.AIRealMatrixXformPoint(&x, &c.in, &out);
    EXPECT_NEAR(out.h, c.expected.h, 1e-12);
    EXPECT_NEAR(out.v, c.expected.v, 1e-12);
  }
}

// ---- User, undo, context, notifier, access, plug-ins

TEST_F(SuitesTest, AlertsAndDebugOutputGoToTheLog) {
  // The alert text reaches the log unchanged, non-ASCII characters included.
  ASSERT_EQ(s().user->ErrorAlert("パスを選択してください。"), qm::kNoErr);
  ASSERT_EQ(s().user->DebugOutput("Warning: Unhandled plugin message\n"), qm::kNoErr);
  // Each log entry is prefixed with its kind, and the trailing newline of the debug text is
  // dropped.
  EXPECT_EQ(log(), (std::vector<std::string>{"alert: パスを選択してください。", "debug: Warning: Unhandled plugin message"}));
  EXPECT_EQ(s().user->ErrorAlert(nullptr), qm::kBadParameterErr);
  EXPECT_EQ(s().user->DebugOutput(nullptr), qm::kBadParameterErr);
  // Null text is refused and adds nothing to the log.
  EXPECT_EQ(log().size(), 2u);
}

TEST_F(SuitesTest, UndoChangesRevertsToTheSequenceStart) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {1, 0}}, false);
  // UndoChanges needs an open sequence; without one it answers kCantHappenErr.
  EXPECT_EQ(s().undo->UndoChanges(), qm::kCantHappenErr);  // no sequence open
  // Opens a sequence that stays open until the end of the test.
  quillhost::Host::SequenceScope scope(host());
  const AIPathSegment moved = Corner(5, 5);
  // Setting and then undoing three times shows that each undo returns to the state at the start of
  // the sequence.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(s().path->SetPathSegments(handle(p), 0, 1, &moved), qm::kNoErr);
    ASSERT_EQ(s().undo->UndoChanges(), qm::kNoErr);
    EXPECT_EQ(segments(p)[0].p.h, 0);
  }
  // Undo texts can be set, cleared with nulls and set again within one sequence.
  ASSERT_EQ(s().undo->SetUndoTextUS("Undo corner", "Redo corner"), qm::kNoErr);
  ASSERT_EQ(s().path->SetPathSegments(handle(p), 0, 1, &moved), qm::kNoErr);
  ASSERT_EQ(s().undo->SetUndoTextUS(nullptr, nullptr), qm::kNoErr);
  ASSERT_EQ(s().undo->SetUndoTextUS("Undo corner", "Redo corner"), qm::kNoErr);
}

TEST_F(SuitesTest, ContextsNestAndPopInOrder) {
  SPPluginRef self = host().pluginRef();
  AIAppContextHandle outer = nullptr;
  AIAppContextHandle inner = nullptr;
  ASSERT_EQ(s().context->PushAppContext(self, &outer), qm::kNoErr);
  ASSERT_EQ(s().context->PushAppContext(self, &inner), qm::kNoErr);
  // Contexts pop only from the top: popping outer while inner is still pushed is refused and
  // leaves both in place.
  EXPECT_EQ(s().context->PopAppContext(outer), qm::kBadParameterErr);
  EXPECT_EQ(s().context->PopAppContext(inner), qm::kNoErr);
  EXPECT_EQ(s().context->PopAppContext(outer), qm::kNoErr);
  // A context that has already been popped cannot be popped again.
  EXPECT_EQ(s().context->PopAppContext(outer), qm::kBadParameterErr);
  // contextDepth is the host's count of contexts still pushed, back to zero after the balanced
  // pops.
  EXPECT_EQ(host().contextDepth(), 0u);
  EXPECT_EQ(s().context->PushAppContext(nullptr, &outer), qm::kBadParameterErr);
  EXPECT_EQ(s().context->PushAppContext(self, nullptr), qm::kBadParameterErr);
}

TEST_F(SuitesTest, NotifiersAreRecorded) {
  SPPluginRef self = host().pluginRef();
  AINotifierHandle n = nullptr;
  // The notifier is recorded on the host with its name, its type and an active flag, which
  // SetNotifierActive changes.
  ASSERT_EQ(s().notifier->AddNotifier(self, "Q Started", kAIApplicationStartedNotifier, &n), qm::kNoErr);
  ASSERT_EQ(host().notifiers().size(), 1u);
  EXPECT_EQ(host().notifiers()[0].name, "Q Started");
  EXPECT_EQ(host().notifiers()[0].type, kAIApplicationStartedNotifier);
  ASSERT_EQ(s().notifier->SetNotifierActive(n, 0), qm::kNoErr);
  EXPECT_FALSE(host().notifiers()[0].active);
  // Without a plug-in loaded nobody listens, which is no failure.
  EXPECT_EQ(s().notifier->Notify(kAIApplicationStartedNotifier, nullptr), qm::kNoErr);

  // A notifier handle the host never issued.
  const AINotifierHandle bogus = reinterpret_cast<AINotifierHandle>(static_cast<std::uintptr_t>(9));
  EXPECT_EQ(s().notifier->SetNotifierActive(bogus, 1), qm::kBadParameterErr);
  EXPECT_EQ(s().notifier->SetNotifierActive(nullptr, 1), qm::kBadParameterErr);
  EXPECT_EQ(s().notifier->AddNotifier(nullptr, "x", "y", &n), qm::kBadParameterErr);
  EXPECT_EQ(s().notifier->AddNotifier(self, nullptr, "y", &n), qm::kBadParameterErr);
  EXPECT_EQ(s().notifier->AddNotifier(self, "x", "y", nullptr), qm::kBadParameterErr);
  EXPECT_EQ(s().notifier->Notify(nullptr, nullptr), qm::kBadParameterErr);
  // None of the refused calls added a notifier.
  EXPECT_EQ(host().notifiers().size(), 1u);
}

TEST_F(SuitesTest, AccessReferencesAreCounted) {
  SPPluginRef self = host().pluginRef();
  SPAccessRef first = nullptr;
  SPAccessRef second = nullptr;
  // Each AcquirePlugin adds one to the host's access count and each ReleasePlugin removes one.
  // References are told apart, so releasing first twice is refused while second is still held.
  ASSERT_EQ(s().access->AcquirePlugin(self, &first), qm::kNoErr);
  ASSERT_EQ(s().access->AcquirePlugin(self, &second), qm::kNoErr);
  EXPECT_EQ(host().accessCount(), 2);
  EXPECT_EQ(s().access->ReleasePlugin(first), qm::kNoErr);
  EXPECT_EQ(s().access->ReleasePlugin(first), qm::kBadParameterErr);
  EXPECT_EQ(s().access->ReleasePlugin(nullptr), qm::kBadParameterErr);
  EXPECT_EQ(host().accessCount(), 1);
  EXPECT_EQ(s().access->AcquirePlugin(nullptr, &first), qm::kBadParameterErr);
  EXPECT_EQ(s().access->AcquirePlugin(self, nullptr), qm::kBadParameterErr);
}

TEST_F(SuitesTest, PluginNameAndOptions) {
  SPPluginRef self = host().pluginRef();
  // The name is stored on the host, and pluginName reads it back at the end of the test.
  ASSERT_EQ(s().plugins->SetPluginName(self, "Quillmorph"), qm::kNoErr);
  const char* name = nullptr;
  ASSERT_EQ(s().plugins->GetPluginName(self, &name), qm::kNoErr);
  EXPECT_STREQ(name, "Quillmorph");
  ASSERT_EQ(s().plugins->SetPluginOptions(self, 0x5), qm::kNoErr);
  int32_t options = 0;
  ASSERT_EQ(s().plugins->GetPluginOptions(self, &options), qm::kNoErr);
  EXPECT_EQ(options, 0x5);
  // A plug-in reference other than the host's own is refused.
  const SPPluginRef other = reinterpret_cast<SPPluginRef>(static_cast<std::uintptr_t>(0x10));
  EXPECT_EQ(s().plugins->SetPluginName(other, "x"), qm::kBadParameterErr);
  EXPECT_EQ(s().plugins->SetPluginName(self, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(s().plugins->GetPluginOptions(self, nullptr), qm::kBadParameterErr);
  EXPECT_EQ(host().pluginName(), "Quillmorph");
}

TEST_F(SuitesTest, ExpandChecksItsArt) {
  // Stale and null handles both answer kBadArtErr.
  EXPECT_EQ(s().expand->Expand(stale(), kExpandStroke, 1), qm::kBadArtErr);
  EXPECT_EQ(s().expand->Expand(nullptr, kExpandStroke, 1), qm::kBadArtErr);
}

// A gradient, pattern or clip is drawn in the art's user space: moving the
// art with its gradients moves that space too, and scaled dashes follow
// the line scale.
TEST_F(SuitesTest, TransformCarriesTheArtsUserSpaceAndDashes) {
  const ArtId p = addPath(std::vector<AIRealPoint>{{0, 0}, {10, 0}}, false);
  // The last two of the six user-space values are its offset. Translating by (7,-4) moves (5,100)
  // to (12,96), while the first four values are kept.
  doc().edit(p)->userSpace = std::array<double, 6>{2, 0, 0, -2, 5, 100};
  // Dash lengths follow the line scale: with a scale of 2, {3,1} becomes {6,2}.
  doc().edit(p)->styleExtras.dashPt = {3, 1};
  AIRealMatrix m{};
  s().realMath->AIRealMatrixSetTranslate(&m, 7, -4);
  ASSERT_EQ(s().transformArt->TransformArt(handle(p), &m, 2, 15), qm::kNoErr);
  EXPECT_EQ(*doc().find(p)->userSpace, (std::array<double, 6>{2, 0, 0, -2, 12, 96}));
  EXPECT_EQ(doc().find(p)->styleExtras.dashPt, (std::vector<double>{6, 2}));
  // Objects alone: the gradients stay where they are.
  ASSERT_EQ(s().transformArt->TransformArt(handle(p), &m, 1, kTransformObjects), qm::kNoErr);
  EXPECT_EQ(*doc().find(p)->userSpace, (std::array<double, 6>{2, 0, 0, -2, 12, 96}));
  EXPECT_EQ(segments(p)[1].p.h, 24);
}

}  // namespace

namespace {

// Fixture for the dictionary and tag suites, on the same session as above.
class EffectSuitesTest : public HostSession {
 protected:
  const qm::HostSuites& s() const { return qm::Suites(); }
};

// Dictionaries answer a missing key and a key of another kind with their
// own codes and leave the output alone; writes refuse what cannot be kept.
TEST_F(EffectSuitesTest, DictionaryEntriesAreTyped) {
  const ArtId art = addPath(std::vector<AIRealPoint>{{0, 0}, {10, 0}}, false);
  doc().edit(art)->effects.push_back(quillhost::EffectInstance{"e", {}});
  // Parameters handle for effect 0 on the art; the entries written through it are kept in that
  // effect instance in the document.
  const AILiveEffectParameters d = host().effects().instanceDictionary(art, 0);
  const AIDictionarySuite& dict = *s().dictionary;
  // Key answers the same key for the same string, so a key can be made again wherever it is used.
  ASSERT_EQ(dict.Key("a"), dict.Key("a"));
  ASSERT_EQ(dict.SetRealEntry(d, dict.Key("a"), 2.5), qm::kNoErr);
  ASSERT_EQ(dict.SetBooleanEntry(d, dict.Key("b"), 1), qm::kNoErr);
  EXPECT_TRUE(dict.IsKnown(d, dict.Key("a")));
  EXPECT_FALSE(dict.IsKnown(d, dict.Key("c")));

  AIReal real = -1;
  int32_t integer = -1;
  // The calls run as the array is built. The real read succeeds; a missing key and a key of
  // another kind fail without writing, so integer stays -1; a non-finite value, a null key and a
  // dictionary never issued are bad parameters.
  const struct {
    const char* name;
    ASErr got;
    ASErr expected;
  } cases[] = {
      {"real", dict.GetRealEntry(d, dict.Key("a"), &real), qm::kNoErr},
      {"missing", dict.GetIntegerEntry(d, dict.Key("c"), &integer), qm::kNoSuchKeyErr},
      {"other kind", dict.GetIntegerEntry(d, dict.Key("b"), &integer), qm::kEntryKindErr},
      {"not finite", dict.SetRealEntry(d, dict.Key("a"), std::numeric_limits<double>::infinity()), qm::kBadParameterErr},
      {"null key", dict.SetRealEntry(d, nullptr, 1), qm::kBadParameterErr},
      {"unknown dictionary", dict.SetRealEntry(reinterpret_cast<AILiveEffectParameters>(0x7777), dict.Key("a"), 1),
       qm::kBadParameterErr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.expected);
  }
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(integer, -1);
  // The value is read straight from the effect record in the document.
  EXPECT_EQ(doc().find(art)->effects[0].parameters.at("a").real, 2.5);
  // Entries live in the document: undoing the message takes them back.
  {
    // The sequence ends at the closing brace; undoing inside it takes back the 9 and restores the
    // 2.5 that was set before the sequence began.
    quillhost::Host::SequenceScope message(host());
    ASSERT_EQ(dict.SetRealEntry(d, dict.Key("a"), 9), qm::kNoErr);
    ASSERT_EQ(s().undo->UndoChanges(), qm::kNoErr);
  }
  EXPECT_EQ(doc().find(art)->effects[0].parameters.at("a").real, 2.5);
}

TEST_F(EffectSuitesTest, TagsAreStringsKeptWithTheArt) {
  const AIArtHandle art = handle(addPath(std::vector<AIRealPoint>{{0, 0}, {10, 0}}, false));
  const AITagSuite& tag = *s().tag;
  // Tags are stored as strings of type "string"; the type "integer" is refused below.
  ASSERT_EQ(tag.SetTag(art, "randSeed", "string", "12345"), qm::kNoErr);
  // Six bytes hold "12345" and its terminator.
  char buffer[6] = {};
  EXPECT_EQ(tag.GetTag(art, "randSeed", "string", buffer, sizeof buffer), qm::kNoErr);
  EXPECT_STREQ(buffer, "12345");
  char small[5] = {'x', 0};
  // Five bytes cannot also hold the terminator, so GetTag answers kBufferTooShortErr and writes
  // nothing, leaving the 'x' in place.
  EXPECT_EQ(tag.GetTag(art, "randSeed", "string", small, sizeof small), qm::kBufferTooShortErr);
  EXPECT_EQ(small[0], 'x');
  EXPECT_EQ(tag.GetTag(art, "other", "string", buffer, sizeof buffer), qm::kNoSuchKeyErr);
  EXPECT_EQ(tag.SetTag(art, "randSeed", "integer", "1"), qm::kBadParameterErr);
  EXPECT_EQ(tag.SetTag(kForeignArt, "randSeed", "string", "1"), qm::kBadArtErr);
}

}  // namespace
