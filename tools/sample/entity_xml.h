#pragma once
// XML texts that declare an entity, for the tests and fuzz seeds of the XML
// readers: an entity referenced many times in one attribute makes a small
// file expand to gigabytes when entities are expanded.
#include <cstddef>
#include <string>

// A DOCTYPE for the root element whose internal subset declares the entity
// "e" of entityBytes letters.
std::string entityDoctype(const std::string& rootName, size_t entityBytes);
// "&e;" the given number of times.
std::string entityReferences(size_t references);
