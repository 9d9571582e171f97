/*
 * Reads CSS text into rules and matches them against pugixml elements. add removes comments and
 * skips at-rules with a note. It parses each rule's block once into blocks_ and turns each
 * selector of the group into a Rule that points at that block, then indexes the rule by its
 * rightmost compound. matching gathers candidate rules for an element from those indexes and
 * confirms each with matches, which walks the selector right to left up the element's ancestors.
 * It returns the declarations ordered by specificity, then by the order the rules were added.
 */
#include "svg/SvgStyleSheet.h"

#include <algorithm>

#include "svg/SvgNumbers.h"

namespace quillhost::svg {

namespace {

// A selector longer than this is not one a drawing uses; refusing it keeps
// the matching cheap whatever the input.
constexpr std::size_t kMaxCompounds = 16;
// A note quotes at most this many characters of the skipped text.
constexpr std::size_t kMaxNoteLength = 60;

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string Note(std::string_view text) {
  std::string out;
  // Control characters become spaces, so a note stays on one line; longer text is cut and marked
  // with an ellipsis.
  for (char c : Trim(text).substr(0, kMaxNoteLength)) out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
  if (Trim(text).size() > kMaxNoteLength) out += "...";
  return out;
}

bool IdentChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as name characters, so UTF-8 names pass through whole.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         u >= 0x80;
}

// CSS comments are blanks between tokens.
std::string WithoutComments(std::string_view css) {
  std::string out;
  out.reserve(css.size());
  std::size_t pos = 0;
  while (pos < css.size()) {
    const std::size_t open = css.find("/*", pos);
    if (open == std::string_view::npos) {
      out.append(css.substr(pos));
      break;
    }
    out.append(css.substr(pos, open - pos));
    out += ' ';
    const std::size_t close = css.find("*/", open + 2);
    pos = close == std::string_view::npos ? css.size() : close + 2;
  }
  return out;
}

// The position just past a quoted string starting at pos (or the end).
std::size_t PastString(std::string_view text, std::size_t pos) {
  const char quote = text[pos];
  for (++pos; pos < text.size(); ++pos) {
    // A backslash skips the next character, so an escaped quote does not end the string; an
    // unclosed string runs to the end.
    if (text[pos] == '\\') ++pos;
    else if (text[pos] == quote) return pos + 1;
  }
  return text.size();
}

// Splits at `separator` where it stands outside strings, parentheses and
// brackets (a data URL holds semicolons, a selector group commas).
std::vector<std::string_view> SplitOutside(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  int nesting = 0;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (c == '"' || c == '\'') {
      pos = PastString(text, pos);
      continue;
    }
    // A closer without a matching opener is ignored, so nesting never drops below zero.
    if (c == '(' || c == '[') ++nesting;
    else if ((c == ')' || c == ']') && nesting > 0) --nesting;
    else if (c == separator && nesting == 0) {
      out.push_back(text.substr(start, pos - start));
      start = pos + 1;
    }
    ++pos;
  }
  // The tail after the last separator is always added, so the result has at least one piece, and
  // "a," gives "a" and an empty piece.
  out.push_back(text.substr(start));
  return out;
}

// The position just past the block whose '{' is at pos (or the end).
std::size_t PastBlock(std::string_view text, std::size_t pos) {
  int depth = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    // Braces inside quoted strings do not count toward the depth.
    if (c == '"' || c == '\'') {
      pos = PastString(text, pos);
      continue;
    }
    if (c == '{') ++depth;
    else if (c == '}' && --depth == 0) return pos + 1;
    ++pos;
  }
  return text.size();
}

std::vector<std::string_view> ClassesOf(pugi::xml_node element) {
  std::vector<std::string_view> out;
  const std::string_view text = element.attribute("class").value();
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
    std::size_t end = pos;
    while (end < text.size() && !IsSvgSpace(text[end])) ++end;
    // The views point into the attribute's value and hold only while the document keeps that
    // value.
    if (end > pos) out.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

}  // namespace

std::vector<CssDeclaration> ParseDeclarations(std::string_view text) {
  std::vector<CssDeclaration> out;
  for (const std::string_view part : SplitOutside(text, ';')) {
    // The first colon splits name from value, so the value may itself contain colons, as a URL
    // does.
    const std::size_t colon = part.find(':');
    if (colon == std::string_view::npos) continue;
    CssDeclaration decl;
    decl.name = LowerAscii(Trim(part.substr(0, colon)));
    if (decl.name.empty()) continue;
    std::string_view value = Trim(part.substr(colon + 1));
    // "!important", also written "! important", in any case.
    if (const std::size_t bang = value.rfind('!'); bang != std::string_view::npos &&
                                                   LowerAscii(Trim(value.substr(bang + 1))) == "important") {
      // A value of "red ! IMPORTANT" gives important with value "red"; in "url(a!b)" the text
      // after '!' is not "important", so the value stays whole.
      decl.important = true;
      value = Trim(value.substr(0, bang));
    }
    decl.value = std::string(value);
    out.push_back(std::move(decl));
  }
  return out;
}

bool StyleSheet::parseSelector(std::string_view text, Rule& rule) const {
  text = Trim(text);
  if (text.empty()) return false;
  std::size_t ids = 0, classes = 0, types = 0;
  std::size_t pos = 0;
  char pending = 0;  // the combinator before the next compound
  while (pos < text.size()) {
    Compound compound;
    bool any = false;
    // A compound starts with '*' or a type name, followed by any run of .class and #id parts, and
    // at least one of these must appear.
    if (text[pos] == '*') {
      any = true;
      ++pos;
    } else if (IdentChar(text[pos])) {
      std::size_t end = pos;
      while (end < text.size() && IdentChar(text[end])) ++end;
      compound.type = std::string(text.substr(pos, end - pos));
      ++types;
      any = true;
      pos = end;
    }
    while (pos < text.size() && (text[pos] == '.' || text[pos] == '#')) {
      const char kind = text[pos++];
      std::size_t end = pos;
      while (end < text.size() && IdentChar(text[end])) ++end;
      // A bare '.' or '#' is refused.
      if (end == pos) return false;
      std::string name(text.substr(pos, end - pos));
      if (kind == '.') {
        compound.classes.push_back(std::move(name));
        ++classes;
      } else {
        compound.ids.push_back(std::move(name));
        ++ids;
      }
      any = true;
      pos = end;
    }
    if (!any) return false;  // an attribute selector, a pseudo-class, an escape ...
    if (!rule.parts.empty()) rule.combinators.push_back(pending);
    rule.parts.push_back(std::move(compound));
    // The check comes after the push, so a selector of 17 compounds is refused.
    if (rule.parts.size() > kMaxCompounds) return false;
    // What joins this compound to the next.
    bool blank = false;
    while (pos < text.size() && IsSvgSpace(text[pos])) {
      blank = true;
      ++pos;
    }
    if (pos >= text.size()) break;
    if (text[pos] == '>') {
      pending = '>';
      ++pos;
      while (pos < text.size() && IsSvgSpace(text[pos])) ++pos;
      // A '>' with nothing after it is refused.
      if (pos >= text.size()) return false;
    } else if (blank) {
      pending = ' ';
    } else {
      return false;  // '+', '~', ':', '[' and the like
    }
  }
  if (rule.parts.empty()) return false;
  const auto capped = [](std::size_t n) { return static_cast<std::uint64_t>(std::min<std::size_t>(n, 0xfffff)); };
  // Each count gets 20 bits, so comparing the numbers compares ids, then classes, then types. For
  // "g.a > rect#b", ids 1, classes 1 and types 2 give (1<<40)|(1<<20)|2.
  rule.specificity = capped(ids) << 40 | capped(classes) << 20 | capped(types);
  return true;
}

void StyleSheet::index(std::size_t rule) {
  const Compound& last = rules_[rule].parts.back();
  // Each rule gets one key. The last compound must match the element itself, so looking up the
  // element's id, each of its classes and its name finds every rule that can match it.
  if (!last.ids.empty()) byId_[last.ids.front()].push_back(rule);
  else if (!last.classes.empty()) byClass_[last.classes.front()].push_back(rule);
  else if (!last.type.empty()) byType_[last.type].push_back(rule);
  else anyElement_.push_back(rule);
}

void StyleSheet::add(std::string_view cssText, std::vector<std::string>& skipped) {
  const std::string css = WithoutComments(cssText);
  const std::string_view text = css;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (IsSvgSpace(text[pos]) || text[pos] == ';')) ++pos;
    if (pos >= text.size()) break;
    // HTML comment marks may wrap a sheet; they are blanks to CSS.
    if (text.substr(pos).starts_with("<!--")) {
      pos += 4;
      continue;
    }
    if (text.substr(pos).starts_with("-->")) {
      pos += 3;
      continue;
    }
    if (text[pos] == '@') {
      std::size_t end = pos + 1;
      while (end < text.size() && IdentChar(text[end])) ++end;
      const std::string keyword = LowerAscii(text.substr(pos, end - pos));
      // An at-rule ends at its first ';', or after the block opened by its first '{', which
      // PastBlock skips whole.
      const std::size_t brace = text.find_first_of("{;", end);
      const std::size_t after = brace == std::string_view::npos ? text.size()
                                : text[brace] == ';'             ? brace + 1
                                                                 : PastBlock(text, brace);
      // A character set changes nothing once the text is read.
      if (keyword != "@charset") skipped.push_back(keyword + " rules are not applied (\"" + Note(text.substr(pos, after - pos)) + "\")");
      pos = after;
      continue;
    }
    const std::size_t brace = text.find('{', pos);
    // Without a '{' the rest of the text cannot be split into rules, so reading stops here.
    if (brace == std::string_view::npos) {
      skipped.push_back("a style rule without a block is not read (\"" + Note(text.substr(pos)) + "\")");
      break;
    }
    const std::size_t after = PastBlock(text, brace);
    const std::string_view prelude = text.substr(pos, brace - pos);
    // An unclosed block runs to the end of the text; a closed block leaves its '}' out of the
    // body.
    const std::size_t bodyEnd = after > brace + 1 && text[after - 1] == '}' ? after - 1 : after;
    const std::string_view body = text.substr(brace + 1, bodyEnd - brace - 1);
    pos = after;
    // Declarations are parsed once per block, and every selector of the group shares them through
    // this index.
    blocks_.push_back(ParseDeclarations(body));
    const std::size_t block = blocks_.size() - 1;
    for (const std::string_view selector : SplitOutside(prelude, ',')) {
      Rule rule;
      if (!parseSelector(selector, rule)) {
        skipped.push_back("selector \"" + Note(selector) + "\" is not supported; its rule is not applied");
        continue;
      }
      rule.block = block;
      // order counts rules across all sheets added so far, so a later sheet's rule wins a tie in
      // specificity.
      rule.order = rules_.size();
      rules_.push_back(std::move(rule));
      index(rules_.size() - 1);
    }
  }
}

bool StyleSheet::matches(const Rule& rule, pugi::xml_node element) const {
  // The element and its ancestor elements, nearest first.
  std::vector<pugi::xml_node> chain;
  // The walk stops at the document node, so chain[0] is the element itself and the last entry is
  // the root element.
  for (pugi::xml_node n = element; n && n.type() == pugi::node_element; n = n.parent()) chain.push_back(n);
  const auto compoundMatches = [&](const Compound& c, pugi::xml_node n) {
    if (!c.type.empty() && c.type != n.name()) return false;
    for (const std::string& id : c.ids) {
      // Every id in the compound must equal the element's single id, so #a#b matches nothing.
      if (id != n.attribute("id").value()) return false;
    }
    if (c.classes.empty()) return true;
    const std::vector<std::string_view> classes = ClassesOf(n);
    return std::all_of(c.classes.begin(), c.classes.end(), [&](const std::string& want) {
      return std::find(classes.begin(), classes.end(), want) != classes.end();
    });
  };
  // Right to left; a descendant combinator tries every ancestor, and a
  // (part, ancestor) pair that failed once is not tried again, so the work
  // stays within parts x depth x depth.
  std::vector<char> failed(rule.parts.size() * chain.size(), 0);
  const auto match = [&](auto&& self, std::size_t part, std::size_t at) -> bool {
    // failed is indexed by part and chain position; the result depends only on that pair, so a
    // recorded failure is final.
    char& memo = failed[part * chain.size() + at];
    if (memo) return false;
    bool ok = compoundMatches(rule.parts[part], chain[at]);
    if (ok && part > 0) {
      ok = false;
      if (rule.combinators[part - 1] == '>') {
        // For a child combinator, the previous part must match the immediate parent, chain[at +
        // 1].
        ok = at + 1 < chain.size() && self(self, part - 1, at + 1);
      } else {
        // For a descendant combinator, the previous part may match any ancestor further up.
        for (std::size_t up = at + 1; up < chain.size() && !ok; ++up) ok = self(self, part - 1, up);
      }
    }
    if (!ok) memo = 1;
    return ok;
  };
  // The rightmost compound is tried on the element itself; parseSelector never keeps a rule
  // without parts.
  return match(match, rule.parts.size() - 1, 0);
}

std::vector<const CssDeclaration*> StyleSheet::matching(pugi::xml_node element, std::size_t& checks) const {
  std::vector<const CssDeclaration*> out;
  if (rules_.empty()) return out;
  std::vector<std::size_t> candidates(anyElement_);
  const auto take = [&](const auto& map, std::string_view key) {
    const auto it = map.find(std::string(key));
    if (it != map.end()) candidates.insert(candidates.end(), it->second.begin(), it->second.end());
  };
  if (const pugi::xml_attribute id = element.attribute("id")) take(byId_, id.value());
  for (const std::string_view c : ClassesOf(element)) take(byClass_, c);
  take(byType_, element.name());
  std::sort(candidates.begin(), candidates.end());
  // An element whose class list repeats a name gathers the same rules twice; sort and unique drop
  // the duplicates and leave the candidates in the order they were added.
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  // Candidates are counted before matching, so rules that fail still count toward the bound.
  checks += candidates.size();
  std::vector<const Rule*> matched;
  for (const std::size_t i : candidates) {
    if (matches(rules_[i], element)) matched.push_back(&rules_[i]);
  }
  // Weakest first: lower specificity, then earlier order, so stronger declarations come later in
  // the result.
  std::stable_sort(matched.begin(), matched.end(), [](const Rule* a, const Rule* b) {
    return a->specificity != b->specificity ? a->specificity < b->specificity : a->order < b->order;
  });
  for (const Rule* rule : matched) {
    for (const CssDeclaration& decl : blocks_[rule->block]) out.push_back(&decl);
  }
  return out;
}

}  // namespace quillhost::svg
