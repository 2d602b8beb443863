// SPDX-License-Identifier: MIT
#include "platform/data/xml.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <system_error>

#include "platform/util/log.h"

namespace ka {
namespace {

// Wraps pugixml: Parse fills a shared document, root wraps its top element, and child, children
// and descendants wrap further nodes that carry the same shared pointer. Nodes hold a raw pugixml
// pointer, and their queries turn it back into a pugi::xml_node; pugixml treats a null one as an
// empty node, which gives invalid nodes their empty answers. Number attributes go through
// FindAttribute and ParseNumber, and anything that is not wholly a number in range ends as the
// caller's default.
std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Whole text as one number, or nothing: "12abc" must not read as 12.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so "+5" is cut to "5" here; the second test keeps
    // "+-5" from reading as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    T value{};
    // from_chars ignores the locale. For an int, "1.5" stops at the dot, so `end` falls short and
    // the text is rejected; "99999999999" sets `ec` to out of range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Compares with the view itself, so `name` needs no terminating zero. The first match wins; an
// empty handle, which tests false, means not found.
pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a : node.attributes())
        if (name == a.name()) return a;
    return {};
}

bool IsElement(pugi::xml_node n) { return n.type() == pugi::node_element; }

}  // namespace

std::string XmlNode::name() const { return pugi::xml_node(m_node).name(); }

// An attribute that is present but empty gives "", not `def`.
std::string XmlNode::attribute(std::string_view name, std::string_view def) const {
    pugi::xml_attribute a = FindAttribute(pugi::xml_node(m_node), name);
    return a ? std::string(a.value()) : std::string(def);
}

int XmlNode::attributeInt(std::string_view name, int def) const {
    pugi::xml_attribute a = FindAttribute(pugi::xml_node(m_node), name);
    if (!a) return def;
    return ParseNumber<int>(a.value()).value_or(def);
}

float XmlNode::attributeFloat(std::string_view name, float def) const {
    pugi::xml_attribute a = FindAttribute(pugi::xml_node(m_node), name);
    if (!a) return def;
    std::optional<float> v = ParseNumber<float>(a.value());
    // from_chars also reads "inf" and "nan" as floats; these fall back to `def`.
    return v && std::isfinite(*v) ? *v : def;
}

std::string XmlNode::text() const { return pugi::xml_node(m_node).text().get(); }

std::string XmlNode::innerText() const {
    struct Walker : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& n) override {
            // With mixed content such as a, then an element holding b, then c, the result is
            // "abc", since the walk goes depth first.
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
            return true;
        }
    } walker;
    if (m_node) pugi::xml_node(m_node).traverse(walker);
    return walker.text;
}

// The walk starts below this node, so the node itself is not in the result. Unlike in children, an
// empty `name` does not mean every element.
std::vector<XmlNode> XmlNode::descendants(std::string_view name) const {
    std::vector<XmlNode> out;
    struct Walker : pugi::xml_tree_walker {
        std::string_view name;
        std::vector<XmlNode>* out;
        std::shared_ptr<const pugi::xml_document> doc;
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_element && name == n.name()) out->push_back(XmlNode(doc, n.internal_object()));
            return true;
        }
    } walker;
    walker.name = name;
    walker.out = &out;
    walker.doc = m_doc;
    if (m_node) pugi::xml_node(m_node).traverse(walker);
    return out;
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c : pugi::xml_node(m_node).children())
        if (IsElement(c) && (name.empty() || name == c.name())) out.push_back(XmlNode(m_doc, c.internal_object()));
    return out;
}

XmlNode XmlNode::child(std::string_view name) const {
    for (pugi::xml_node c : pugi::xml_node(m_node).children())
        if (IsElement(c) && name == c.name()) return XmlNode(m_doc, c.internal_object());
    return {};
}

std::optional<XmlDocument> XmlDocument::Parse(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    // load_buffer copies the text, so the caller's buffer may go afterwards. parse_default drops
    // text made only of white space, so innerText does not see a lone space between two elements.
    pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        Log::Warning(std::string("xml: parse failed: ") + r.description() + " at offset " + std::to_string(r.offset));
        return std::nullopt;
    }
    return XmlDocument(std::move(doc));
}

XmlNode XmlDocument::root() const { return XmlNode(m_doc, m_doc->document_element().internal_object()); }

}  // namespace ka
