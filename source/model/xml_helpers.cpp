#include "model/xml_helpers.h"

#include "model/text_helpers.h"

#include <memory>

namespace {

struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

} // namespace

bool readXmlString(xmlNodePtr node, const char* attributeName, std::string& out)
{
    if (!node || !attributeName) {
        return false;
    }
    const std::unique_ptr<xmlChar, XmlFree> value(
        xmlGetProp(node, reinterpret_cast<const xmlChar*>(attributeName)));
    if (!value) {
        return false;
    }
    out = reinterpret_cast<const char*>(value.get());
    return true;
}

bool readXmlInteger(xmlNodePtr node, const char* attributeName, int& out)
{
    std::string text;
    if (!readXmlString(node, attributeName, text)) {
        return false;
    }
    out = stringToInt(text);
    return true;
}

bool formatXmlDocument(xmlDocPtr document, std::string& text)
{
    xmlChar* bytes = nullptr;
    int length = 0;
    xmlDocDumpFormatMemoryEnc(document, &bytes, &length, "UTF-8", 1);
    if (!bytes) {
        return false;
    }
    const std::unique_ptr<xmlChar, XmlFree> owned(bytes);
    text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return true;
}
