#pragma once
// Typed readers of XML attributes. Attribute names are matched
// case-sensitively; values are the UTF-8 text the XML library delivers.
#include <string>

#include <libxml/tree.h>

// False when the node has no such attribute (out is left untouched); else out
// receives the attribute's text.
bool readXmlString(xmlNodePtr node, const char* attributeName, std::string& out);

// False when the node has no such attribute (out is left untouched); else out
// receives the number at the start of the text (0 when it has no digits, see
// stringToInt).
bool readXmlInteger(xmlNodePtr node, const char* attributeName, int& out);

// The document as a file holds it: UTF-8 with indentation. False when the
// XML library could not serialise it.
bool formatXmlDocument(xmlDocPtr document, std::string& text);
