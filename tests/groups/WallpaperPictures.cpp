// Draws the wallpaper plans of the 17 groups as SVG, one file per group and
// a contact sheet, from WallpaperGeometry.h alone: the motif cut to the
// region (pale yellow under turned copies, pale blue under mirrored ones),
// laid over the range and clipped to it, with the cell guide in cyan.
//
//   wallpaper_pictures OUTPUT_FOLDER [PANEL_FOLDER]
//
// With PANEL_FOLDER it also writes the panel's 17 pattern pictures there
// (117 for p1, 130 … 145 for the others), 48 × 48, without labels.
//
// Render with rsvg-convert -b white -o x.png x.svg.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "groups/wallpaper/WallpaperGeometry.h"

namespace {

using qm::WallpaperPlan;

// The motif's bounds and the artboard the pictures use.
constexpr AIRealRect kMotif{30, 140, 90, 100};
constexpr AIRealRect kArtboard{0, 400, 500, 0};
constexpr double kLabelPx = 28;

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

std::string Points(const std::vector<AIRealPoint>& points) {
  std::string out;
  for (const AIRealPoint& p : points) out += Num(p.h) + "," + Num(p.v) + " ";
  return out;
}

std::string Matrix(const AIRealMatrix& m) {
  return "matrix(" + Num(m.a) + " " + Num(m.b) + " " + Num(m.c) + " " + Num(m.d) + " " + Num(m.tx) + " " + Num(m.ty) +
         ")";
}

// An asymmetric motif inside kMotif: a flag on a pole with a dot, so that
// every turn and mirror shows.
std::string Motif() {
  return "<polygon points=\"34,102 40,102 40,124 86,132 40,138 34,138\" fill=\"#1f3a93\"/>"
         "<circle cx=\"70\" cy=\"112\" r=\"7\" fill=\"#d0312d\"/>"
         "<rect x=\"46\" y=\"104\" width=\"14\" height=\"5\" fill=\"#2e8b57\"/>";
}

// The drawing of one plan inside a box of `size` pixels, its ids prefixed.
std::string Drawing(const WallpaperPlan& plan, const std::string& id, const std::string& label, double size) {
  const AIRealRect range = plan.clip ? *plan.clip : kArtboard;
  const double width = range.right - range.left;
  const double height = range.top - range.bottom;
  const double scale = size / std::max(width, height);
  std::ostringstream svg;
  svg << "<defs>";
  svg << "<clipPath id=\"" << id << "-region\"><polygon points=\"" << Points(plan.region.path) << "\"/></clipPath>";
  for (const char* tint : {"turn", "mirror"}) {
    svg << "<g id=\"" << id << "-" << tint << "\"";
    if (plan.cutToRegion) svg << " clip-path=\"url(#" << id << "-region)\"";
    svg << ">";
    if (plan.cutToRegion)
      svg << "<polygon points=\"" << Points(plan.region.path) << "\" fill=\""
          << (std::string(tint) == "turn" ? "#fff3c4" : "#d6ecff") << "\" stroke=\"#b0b0b0\" stroke-width=\"0.5\"/>";
    svg << Motif() << "</g>";
  }
  svg << "<g id=\"" << id << "-unit\">";
  for (const AIRealMatrix& m : plan.unit) {
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    svg << "<use href=\"#" << id << (mirrored ? "-mirror" : "-turn") << "\" transform=\"" << Matrix(m) << "\"/>";
  }
  svg << "</g>";
  svg << "<clipPath id=\"" << id << "-range\"><rect x=\"" << Num(range.left) << "\" y=\"" << Num(range.bottom)
      << "\" width=\"" << Num(width) << "\" height=\"" << Num(height) << "\"/></clipPath>";
  svg << "</defs>";
  // Artwork y points up: flip into the picture.
  svg << "<g transform=\"scale(" << Num(scale) << ") matrix(1 0 0 -1 " << Num(-range.left) << " " << Num(range.top)
      << ")\">";
  svg << "<g clip-path=\"url(#" << id << "-range)\">";
  for (const qm::WallpaperCopy& copy : plan.copies)
    svg << "<use href=\"#" << id << "-unit\" transform=\"translate(" << Num(copy.offset.h) << " " << Num(copy.offset.v)
        << ")\"/>";
  svg << "</g>";
  if (plan.guide)
    svg << "<polygon points=\"" << Points(*plan.guide) << "\" fill=\"none\" stroke=\"#00b7eb\" stroke-width=\""
        << Num(2 / scale) << "\"/>";
  svg << "<rect x=\"" << Num(range.left) << "\" y=\"" << Num(range.bottom) << "\" width=\"" << Num(width)
      << "\" height=\"" << Num(height) << "\" fill=\"none\" stroke=\"#333\" stroke-width=\"" << Num(1 / scale)
      << "\"/>";
  svg << "</g>";
  if (label.empty()) return svg.str();
  svg << "<rect x=\"0\" y=\"0\" width=\"" << Num(kLabelPx * 0.6 * label.size() + 12) << "\" height=\""
      << Num(kLabelPx + 8) << "\" fill=\"white\" fill-opacity=\"0.85\"/>";
  svg << "<text x=\"6\" y=\"" << Num(kLabelPx) << "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\""
      << Num(kLabelPx) << "\" fill=\"#111\">" << label << "</text>";
  return svg.str();
}

std::string Document(double width, double height, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
         Num(width) + "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">\n" +
         body + "\n</svg>\n";
}

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// The panel's picture of one group: a square of the pattern around its
// unit, a motif of plain ink, no guide.
std::string PanelPicture(std::int16_t type) {
  constexpr double kSidePx = 48;
  qm::WallpaperPGParams record;
  record.patternType = type;
  record.showCell = 0;
  record.range = 4;
  WallpaperPlan unit;
  qm::PlanWallpaper(record, kMotif, kArtboard, unit);
  const double side = 1.6 * std::max(unit.lattice.e, unit.lattice.f);
  const double cx = unit.lattice.anchorX + unit.lattice.e / 2;
  const double cy = unit.lattice.anchorTop - unit.lattice.f / 2;
  record.range = 1;
  WallpaperPlan plan;
  qm::PlanWallpaper(record, kMotif, AIRealRect{cx - side / 2, cy + side / 2, cx + side / 2, cy - side / 2}, plan);
  return Document(kSidePx, kSidePx, Drawing(plan, "t", "", kSidePx));
}

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: wallpaper_pictures OUTPUT_FOLDER [PANEL_FOLDER]\n";
    return 2;
  }
  const std::string folder = argv[1];
  constexpr double kPicturePx = 500;
  constexpr double kSheetCellPx = 250;
  constexpr int kSheetColumns = 6;
  std::string sheet;
  for (std::int16_t type = 0; type < qm::kWallpaperTypeCount; ++type) {
    qm::WallpaperPGParams record;
    record.patternType = type;
    WallpaperPlan plan;
    if (qm::PlanWallpaper(record, kMotif, kArtboard, plan) != qm::kNoErr) {
      std::cerr << "no plan for " << qm::WallpaperTypeName(type) << "\n";
      return 1;
    }
    const std::string name = qm::WallpaperTypeName(type);
    const double h = kPicturePx * 0.8;
    if (!Write(folder + "/" + name + ".svg", Document(kPicturePx, h, Drawing(plan, name, name, kPicturePx)))) {
      std::cerr << "cannot write " << folder << "/" << name << ".svg\n";
      return 1;
    }
    const int column = type % kSheetColumns;
    const int row = type / kSheetColumns;
    sheet += "<g transform=\"translate(" + Num(column * kSheetCellPx) + " " + Num(row * kSheetCellPx * 0.8) + ")\">" +
             Drawing(plan, "s" + name, name, kSheetCellPx - 6) + "</g>";
  }
  // The brick pattern and a p6m swatch tile close the sheet.
  {
    qm::WallpaperPGParams record;
    record.patternType = 0;
    record.offsetOn = 1;
    record.offsetIndex = 2;
    WallpaperPlan plan;
    qm::PlanWallpaper(record, kMotif, kArtboard, plan);
    if (!Write(folder + "/p1-brick.svg",
               Document(kPicturePx, kPicturePx * 0.8, Drawing(plan, "brick", "p1 1/2", kPicturePx))))
      return 1;
  }
  {
    qm::WallpaperPGParams record;
    record.patternType = 16;
    record.range = 4;
    record.swatchMode = 1;
    record.showCell = 0;
    WallpaperPlan plan;
    qm::PlanWallpaper(record, kMotif, kArtboard, plan);
    const double w = plan.clip->right - plan.clip->left;
    const double h = plan.clip->top - plan.clip->bottom;
    const double px = kPicturePx * std::min(1.0, w / h);
    if (!Write(folder + "/p6m-swatch.svg",
               Document(px, kPicturePx * std::min(1.0, h / w), Drawing(plan, "swatch", "p6m tile", kPicturePx))))
      return 1;
  }
  if (argc == 3) {
    for (std::int16_t type = 0; type < qm::kWallpaperTypeCount; ++type) {
      const int id = type == 0 ? 117 : 129 + type;
      if (!Write(std::string(argv[2]) + "/" + std::to_string(id) + ".svg", PanelPicture(type))) return 1;
    }
  }
  const int rows = (qm::kWallpaperTypeCount + kSheetColumns - 1) / kSheetColumns;
  if (!Write(folder + "/contact-sheet.svg", Document(kSheetColumns * kSheetCellPx, rows * kSheetCellPx * 0.8, sheet)))
    return 1;
  return 0;
}
