// Style sheets of SVG drawings: the rules of <style> elements in the part of
// CSS that drawings use, matched against elements for the importer's
// cascade.
//
// Read: type selectors (and *), .class, #id, compounds of them (rect.a#b),
// the descendant and child combinators, groups separated by commas,
// declarations with !important. Everything else (attribute selectors,
// pseudo-classes, sibling combinators, namespaces, escapes, at-rules such as
// @media and @import) is skipped with a note, never guessed at; @import is
// never followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace quillhost::svg {

struct CssDeclaration {
  std::string name;   // lower case
  std::string value;  // trimmed, without !important
  bool important = false;
};

// The declarations of a style attribute or a rule's block, in order. A
// declaration without a colon or a name is left out, as CSS does.
std::vector<CssDeclaration> ParseDeclarations(std::string_view text);

class StyleSheet {
 public:
  // Adds the rules of one style sheet's text, after those added before. What
  // is not read is described in `skipped`, one line per rule or at-rule.
  void add(std::string_view css, std::vector<std::string>& skipped);

  bool empty() const { return rules_.empty(); }

  // The declarations of the rules that match `element`, weakest first: by
  // specificity, then by order in the sheets. Pointers stay valid as long as
  // the sheet is not added to. `checks` grows by the number of rules tried,
  // so that a caller can bound the work a hostile sheet causes.
  std::vector<const CssDeclaration*> matching(pugi::xml_node element, std::size_t& checks) const;

 private:
  struct Compound {
    std::string type;  // empty for any element
    std::vector<std::string> ids;
    std::vector<std::string> classes;
  };
  struct Rule {
    std::vector<Compound> parts;  // left to right
    std::vector<char> combinators;  // between parts: ' ' descendant, '>' child
    std::uint64_t specificity = 0;
    std::size_t block = 0;
    std::size_t order = 0;
  };

  std::vector<std::vector<CssDeclaration>> blocks_;
  std::vector<Rule> rules_;
  // Rules by what their last compound needs, so that an element is checked
  // against the few rules that can match it, not against every rule.
  std::unordered_map<std::string, std::vector<std::size_t>> byId_;
  std::unordered_map<std::string, std::vector<std::size_t>> byClass_;
  std::unordered_map<std::string, std::vector<std::size_t>> byType_;
  std::vector<std::size_t> anyElement_;

  bool parseSelector(std::string_view text, Rule& rule) const;
  void index(std::size_t rule);
  bool matches(const Rule& rule, pugi::xml_node element) const;
};

}  // namespace quillhost::svg
