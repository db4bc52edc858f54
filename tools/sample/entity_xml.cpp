/*
 * Builds both halves of an entity-expansion text: a declaration that grows with entityBytes and
 * references of three bytes each.
 */
#include "sample/entity_xml.h"

std::string entityDoctype(const std::string& rootName, size_t entityBytes)
{
    return "<!DOCTYPE " + rootName + " [<!ENTITY e \"" + std::string(entityBytes, 'x') + "\">]>\n";
}

std::string entityReferences(size_t references)
{
    std::string text;
    text.reserve(references * 3);
    for (size_t i = 0; i < references; ++i) {
        text += "&e;";
    }
    return text;
}
