// A GoogleTest fixture for code that calls the host through qm::Suites():
// a live reference host with a new empty document, and the plug-in side's
// process-wide suite pointers filled from the host as the plug-in's suite
// set would fill them (acquired through the basic suite, released again in
// TearDown).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "QMTypes.h"
#include "core/Host.h"

class HostSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  quillhost::Host& host() { return *host_; }
  quillhost::Document& doc() { return *host_->document(); }

  AIArtHandle handle(quillhost::ArtId id) const { return quillhost::ToHandle(id); }
  quillhost::ArtId id(AIArtHandle art) const { return quillhost::ToArtId(art); }
  std::vector<AIArtHandle> handles(std::initializer_list<quillhost::ArtId> ids) const {
    std::vector<AIArtHandle> out;
    for (quillhost::ArtId art : ids) out.push_back(handle(art));
    return out;
  }

  // A path in the current layer (on top), with the default style.
  quillhost::ArtId addPath(const std::vector<AIPathSegment>& segments, bool closed, bool selected = true);
  // A polygon of corner anchors with retracted handles.
  quillhost::ArtId addPath(const std::vector<AIRealPoint>& corners, bool closed, bool selected = true);
  // The path's segments as the document holds them (empty for art that is no path).
  std::vector<AIPathSegment> segments(quillhost::ArtId path) const;
  bool closed(quillhost::ArtId path) const;

  // Live SP Blocks blocks with this debug name, e.g. "segs buffer".
  std::size_t liveBlocks(const std::string& debugName) const;
  const std::vector<std::string>& log() const { return host_->log(); }

 private:
  std::unique_ptr<quillhost::Host> host_;
};

// A segment with retracted handles.
AIPathSegment Corner(double x, double y);
// A segment with both handles.
AIPathSegment Smooth(AIRealPoint anchor, AIRealPoint in, AIRealPoint out);
